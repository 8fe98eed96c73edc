/*
 * Turns the save layer's error codes into the text its exceptions carry: zlib result codes for
 * ZlibError, rebuild faults for RebuildError. Both lookups run while the exception is being
 * constructed, because std::runtime_error takes its text then and offers no way to set it later.
 */
#include "SaveErrors.h"

namespace savefile {

const char* ZlibMessage(int code)
{
    switch (code) {
    case 2:
        return "Need dictionary";
    case 1:
        return "Stream end";
    case 0:
        return "OK";
    case -1:
        return "File error";
    case -2:
        return "Stream error";
    case -3:
        return "Data error";
    case -4:
        return "Insufficient memory";
    case -5:
        return "Buffer error";
    case -6:
        return "Incompatible version";
    // Any code outside -6 to 2, such as 3 or -7, ends here, so the result is never null and can
    // always be handed to the SaveError constructor.
    default:
        return "Unknown compression error";
    }
}

namespace {

const char* reasonOf(RebuildFault fault)
{
    switch (fault) {
    case RebuildFault::RegionsOutOfOrder:
        return "regions out of order";
    case RebuildFault::BodyCutShort:
        return "body cut short";
    case RebuildFault::RoleNameTooLong:
        return "a member name too long";
    case RebuildFault::NoRoleData:
        return "no member records";
    case RebuildFault::TooManyRoles:
        return "more than five member records";
    case RebuildFault::RolesOverlap:
        return "member records overlap";
    case RebuildFault::NoItemSection:
        return "no item section";
    case RebuildFault::ItemSectionOutOfPlace:
        return "item section out of place";
    case RebuildFault::BadItemCount:
        return "invalid item count";
    case RebuildFault::TooManyItems:
        return "too many items";
    case RebuildFault::NoAoYiSection:
        return "no AoYi section";
    case RebuildFault::AoYiNamesMismatch:
        return "AoYi names do not match their records";
    case RebuildFault::BodyTooLarge:
        return "the body would pass the ceiling a load holds";
    case RebuildFault::AoYiNameTooLong:
        return "an AoYi name too long";
    }
    // Reached only by a value without a case above; a new RebuildFault needs its own case or it is
    // reported with this text.
    return "unknown fault";
}

} // namespace

// The base class is built before m_fault, so the text is looked up from the parameter.
RebuildError::RebuildError(RebuildFault fault)
    : SaveError(std::string("the body cannot be rebuilt: ") + reasonOf(fault)), m_fault(fault)
{
}

} // namespace savefile
