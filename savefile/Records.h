// The fixed-layout records of the save body (packed, little-endian) and the
// templates from which new records are made. Opaque runs are carried unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace savefile {

#pragma pack(push, 1)

// One party member's attributes, 142 bytes, at the end of a role block.
struct RoleData
{
    std::uint32_t MaxHP;
    std::uint32_t MaxMP;
    std::uint32_t MaxAP;
    std::uint32_t HP;
    std::uint32_t MP;
    std::uint32_t AP;
    std::uint32_t WuJi;
    std::uint32_t LingHui;
    std::uint32_t TiPo;
    std::uint32_t QiMai;
    std::uint32_t LingMin;
    std::uint32_t GeDang;
    std::uint32_t JiYun;
    std::uint32_t ShanJi;
    std::uint32_t YiNian;
    std::uint8_t unknownA[58];
    std::uint32_t Level;
    std::uint32_t Exp;
    std::uint8_t unknownB[5];
    std::uint32_t QLunExp;
    std::uint32_t QLunLevel;
    std::uint8_t isJoin;
    std::uint8_t isFight;
    std::uint8_t isDeath;
};

// One inventory entry, 309 bytes; a complete serialized message of its own.
struct ItemData
{
    std::uint8_t unknownA[209];
    std::uint32_t Order;
    std::uint32_t ID;
    std::uint32_t Count;
    std::uint8_t unknownB[43];
    std::uint32_t QHGrade;
    std::uint32_t QHNum;
    std::uint8_t whoEquip;
    std::uint32_t isEquiped;
    std::uint32_t SoulCount;
    std::uint8_t unknownC[15];
    std::uint32_t soulA;
    std::uint32_t soulB;
    std::uint32_t soulC;
    std::uint8_t endFlag;
};

// The fixed head of one AoYi record; the name's bNameSize bytes and an end
// byte follow it in the body.
struct AoYiHeadData
{
    std::uint8_t Header[84];
    std::uint32_t ID;
    std::uint8_t unknown[5];
    std::uint8_t bNameSize;
};

#pragma pack(pop)

static_assert(sizeof(RoleData) == 142);
static_assert(offsetof(RoleData, MaxHP) == 0);
static_assert(offsetof(RoleData, MaxMP) == 4);
static_assert(offsetof(RoleData, MaxAP) == 8);
static_assert(offsetof(RoleData, HP) == 12);
static_assert(offsetof(RoleData, MP) == 16);
static_assert(offsetof(RoleData, AP) == 20);
static_assert(offsetof(RoleData, WuJi) == 24);
static_assert(offsetof(RoleData, LingHui) == 28);
static_assert(offsetof(RoleData, TiPo) == 32);
static_assert(offsetof(RoleData, QiMai) == 36);
static_assert(offsetof(RoleData, LingMin) == 40);
static_assert(offsetof(RoleData, GeDang) == 44);
static_assert(offsetof(RoleData, JiYun) == 48);
static_assert(offsetof(RoleData, ShanJi) == 52);
static_assert(offsetof(RoleData, YiNian) == 56);
static_assert(offsetof(RoleData, unknownA) == 60);
static_assert(offsetof(RoleData, Level) == 118);
static_assert(offsetof(RoleData, Exp) == 122);
static_assert(offsetof(RoleData, unknownB) == 126);
static_assert(offsetof(RoleData, QLunExp) == 131);
static_assert(offsetof(RoleData, QLunLevel) == 135);
static_assert(offsetof(RoleData, isJoin) == 139);
static_assert(offsetof(RoleData, isFight) == 140);
static_assert(offsetof(RoleData, isDeath) == 141);

static_assert(sizeof(ItemData) == 309);
static_assert(offsetof(ItemData, Order) == 209);
static_assert(offsetof(ItemData, ID) == 213);
static_assert(offsetof(ItemData, Count) == 217);
static_assert(offsetof(ItemData, unknownB) == 221);
static_assert(offsetof(ItemData, QHGrade) == 264);
static_assert(offsetof(ItemData, QHNum) == 268);
static_assert(offsetof(ItemData, whoEquip) == 272);
static_assert(offsetof(ItemData, isEquiped) == 273);
static_assert(offsetof(ItemData, SoulCount) == 277);
static_assert(offsetof(ItemData, unknownC) == 281);
static_assert(offsetof(ItemData, soulA) == 296);
static_assert(offsetof(ItemData, soulB) == 300);
static_assert(offsetof(ItemData, soulC) == 304);
static_assert(offsetof(ItemData, endFlag) == 308);

static_assert(sizeof(AoYiHeadData) == 94);
static_assert(offsetof(AoYiHeadData, ID) == 84);
static_assert(offsetof(AoYiHeadData, unknown) == 88);
static_assert(offsetof(AoYiHeadData, bNameSize) == 93);

// Starting contents of a new inventory entry: the serialized "ItemData"
// message with every value zero.
extern const std::array<std::uint8_t, sizeof(ItemData)> ItemTemplate;
// Starting contents of a new AoYi head: the serialized "SuperSkillInfo"
// message up to the name's length byte, every value zero.
extern const std::array<std::uint8_t, sizeof(AoYiHeadData)> AoYiTemplate;

ItemData NewItemFromTemplate();
AoYiHeadData NewAoYiFromTemplate();

} // namespace savefile
