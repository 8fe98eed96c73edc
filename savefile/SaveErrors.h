// Errors of the save format layer. Each carries the text that the user sees;
// the window layer decides how to show it.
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

// The body cannot be rebuilt: a marker is missing or a region is out of place.
class RebuildError : public SaveError
{
public:
    using SaveError::SaveError;
};

} // namespace savefile
