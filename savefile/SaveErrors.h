// Errors of the save format layer. Each carries its message (the rebuild's
// error its fault too, by which the window layer words it); the window layer
// decides how to show them.
#pragma once

#include <stdexcept>
#include <string>

namespace savefile {

// Base of every error raised by the save format code.
class SaveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The file ended before the bytes that had to be read.
class StreamReadError : public SaveError
{
public:
    StreamReadError() : SaveError("Stream read error") {}
};

// The file system did not take all bytes of a write.
class StreamWriteError : public SaveError
{
public:
    StreamWriteError() : SaveError("Stream write error") {}
};

// The message that belongs to a zlib result code.
const char* ZlibMessage(int code);

// An error of the compression layer, with its zlib result code.
class ZlibError : public SaveError
{
public:
    explicit ZlibError(int code) : SaveError(ZlibMessage(code)), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

class CompressionError : public ZlibError
{
public:
    using ZlibError::ZlibError;
};

class DecompressionError : public ZlibError
{
public:
    using ZlibError::ZlibError;
};

// Why a body cannot be rebuilt.
enum class RebuildFault
{
    RegionsOutOfOrder,     // regions out of order
    BodyCutShort,          // body cut short
    RoleNameTooLong,       // a member name too long
    NoRoleData,            // no member records
    TooManyRoles,          // more than five member records
    RolesOverlap,          // member records overlap
    NoItemSection,         // no item section
    ItemSectionOutOfPlace, // item section out of place
    BadItemCount,          // invalid item count
    TooManyItems,          // too many items
    NoAoYiSection,         // no AoYi section
    AoYiNamesMismatch,     // AoYi names do not match their records
    AoYiNameTooLong,       // an AoYi name too long
    BodyTooLarge,          // the body would pass the ceiling that a load holds
};

// The body cannot be rebuilt: a marker is missing or a region is out of
// place. The window layer tells the user by the fault.
class RebuildError : public SaveError
{
public:
    explicit RebuildError(RebuildFault fault);
    RebuildFault fault() const { return m_fault; }

private:
    RebuildFault m_fault;
};

} // namespace savefile
