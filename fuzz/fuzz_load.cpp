// Fuzzes the load path from the bytes of a save file to a SaveDocument: the
// header block, the gzip member and the three body sections. A custom
// mutator mostly changes the decompressed body and packs it into a valid
// member again, so that the section reader sees the changes instead of the
// gzip checks refusing them.
#include "FuzzChecks.h"

#include "savefile/Container.h"
#include "savefile/Gzip.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

using namespace savefile;
using fuzzcheck::Check;

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    std::minstd_rand random(seed);
    const unsigned choice = random() % 8;
    if (choice < 6 && size > SaveHeaderSize) {
        try {
            Bytes body = GzipDecompress(data + SaveHeaderSize, size - SaveHeaderSize);
            const std::size_t bodySize = body.size();
            body.resize(bodySize + bodySize / 4 + 64);
            body.resize(LLVMFuzzerMutate(body.data(), bodySize, body.size()));
            const Bytes member = GzipCompress(body);
            if (SaveHeaderSize + member.size() <= maxSize) {
                std::memcpy(data + SaveHeaderSize, member.data(), member.size());
                return SaveHeaderSize + member.size();
            }
        } catch (const SaveError&) {
            // Not a valid member: change the raw bytes instead.
        }
    }
    if (choice == 6 && size > SaveHeaderSize && maxSize > SaveHeaderSize)
        return SaveHeaderSize +
               LLVMFuzzerMutate(data + SaveHeaderSize, size - SaveHeaderSize, maxSize - SaveHeaderSize);
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SaveDocument doc;
    try {
        doc = ParseSaveFile(data, size);
    } catch (const StreamReadError&) {
        Check(size < SaveHeaderSize, "only a file shorter than the header block is a stream read error");
        return 0;
    } catch (const DecompressionError& error) {
        Check(size >= SaveHeaderSize, "a decompression error needs the whole header block");
        Check(std::string(error.what()) == "Data error", "a bad member is a Data error");
        return 0;
    }
    Check(std::memcmp(doc.SaveHeader.data(), data, SaveHeaderSize) == 0,
          "SaveHeader is the first 5024 bytes");
    Check(doc.Money == readI32(data + MoneyOffset), "Money from offset 474");
    Check(doc.LocationId == readI32(data + LocationIdOffset), "LocationId from offset 671");

    const Bytes body = doc.SaveBody;
    if (ReadSaveBody(doc))
        fuzzcheck::CheckReadDocument(doc);
    else
        fuzzcheck::CheckBodyFieldsEmpty(doc);
    Check(doc.SaveBody == body, "reading never changes SaveBody");
    return 0;
}
