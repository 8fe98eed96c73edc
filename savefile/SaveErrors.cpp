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
    default:
        return "Unknown compression error";
    }
}

} // namespace savefile
