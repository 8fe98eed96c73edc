// The save command's write, with the read-back check, the backup and the
// check for a file changed on disk.
#include "SafeSave.h"
#include "Container.h"
#include "FileReplace.h"
#include "Gzip.h"
#include "SaveErrors.h"
#include "Sections.h"
#include "WholeFile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace savefile {
namespace {

namespace fs = std::filesystem;

std::function<void(const fs::path&)>& writtenSaveHook()
{
    static std::function<void(const fs::path&)> hook;
    return hook;
}

std::function<void(const fs::path&)>& beforeReplaceHook()
{
    static std::function<void(const fs::path&)> hook;
    return hook;
}

template <typename T> bool sameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Whether body reads (ReadSaveBody) as the document's members, items and
// AoYi, compared where they lie in the body rather than read out of it
// first: the same verdict as reading the body into a document and comparing
// the records, without a second copy of every item.
bool bodyHoldsRecords(const Bytes& body, const SaveDocument& document)
{
    const BodyLayout layout = ReadBodyLayout(body);
    if (!layout.readable())
        return false;
    const auto sameAt = [&body](std::size_t offset, const void* record, std::size_t size) {
        return size == 0 || std::memcmp(body.data() + offset, record, size) == 0;
    };
    const auto textAt = [&body](std::size_t offset, std::size_t length) {
        return std::string_view(reinterpret_cast<const char*>(body.data() + offset), length);
    };
    // Slots that no role block fills read as zeros and empty names.
    static const RoleData noRole{};
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(PartySize); ++slot) {
        const std::string& name = document.RoleNames[slot];
        if (slot >= layout.Roles.size()) {
            if (document.RoleValues[slot] != 0 || !name.empty() || !sameBytes(document.Roles[slot], noRole))
                return false;
            continue;
        }
        const RoleBlockLayout& block = layout.Roles[slot];
        const std::string_view surname = textAt(block.SurnameAt, block.SurnameLength);
        const std::string_view given = textAt(block.GivenNameAt, block.GivenNameLength);
        if (readU32(body.data() + block.valueAt()) != document.RoleValues[slot] ||
            name.size() != surname.size() + given.size() || !name.starts_with(surname) ||
            !name.ends_with(given) || !sameAt(block.RecordAt, &document.Roles[slot], sizeof(RoleData)))
            return false;
    }
    if (readU32(body.data() + layout.nextOrderAt()) != document.NextOrder ||
        layout.ItemCount != document.Items.size() ||
        !sameAt(layout.itemsAt(), document.Items.data(), document.Items.size() * sizeof(ItemData)))
        return false;
    for (std::size_t member = 0; member < static_cast<std::size_t>(PartySize); ++member) {
        static const std::vector<AoYiRecordLayout> none;
        const auto& records = member < layout.AoYiLists.size() ? layout.AoYiLists[member].Records : none;
        const auto& heads = document.AoYiHeads[member];
        const auto& names = document.AoYiNames[member];
        if (heads.size() != records.size() || names.size() != records.size())
            return false;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!sameAt(records[i].HeadAt, &heads[i], sizeof(AoYiHeadData)) ||
                names[i] != textAt(records[i].nameAt(), records[i].NameLength))
                return false;
        }
    }
    return true;
}

struct DiskFile
{
    DiskState State = DiskState::Unchanged;
    Bytes Content;
    FileFingerprint Fingerprint;
};

// What a read of the save on disk says of it; Unchanged for a file read,
// until it is compared.
DiskState stateOf(ReadStatus status)
{
    switch (status) {
    case ReadStatus::NotFound:
        return DiskState::Missing;
    case ReadStatus::CannotOpen:
    case ReadStatus::ReadFailed:
        return DiskState::Unreadable;
    case ReadStatus::Read:
        break;
    }
    return DiskState::Unchanged;
}

// The file at path as it is now.
DiskFile readDiskFile(const fs::path& path)
{
    DiskFile file;
    WholeFile read = ReadWholeFile(path);
    file.State = stateOf(read.Status);
    if (read.Status != ReadStatus::Read)
        return file;
    file.Content = std::move(read.Content);
    file.Fingerprint = FingerprintOf(file.Content.data(), file.Content.size(), read.Modified);
    return file;
}

// The fingerprint of the file at path as it is now, for a check that needs
// no copy of its bytes.
DiskFile fingerprintDiskFile(const fs::path& path)
{
    const FileOnDisk read = FingerprintOfFile(path);
    return {stateOf(read.Status), {}, read.Fingerprint};
}

DiskState compared(const DiskFile& file, const SaveGuard& guard)
{
    if (file.State != DiskState::Unchanged)
        return file.State;
    return guard.Expected && *guard.Expected != file.Fingerprint ? DiskState::Changed : DiskState::Unchanged;
}

} // namespace

void SetWrittenSaveHook(std::function<void(const fs::path&)> hook)
{
    writtenSaveHook() = std::move(hook);
}

void SetBeforeReplaceHook(std::function<void(const fs::path&)> hook)
{
    beforeReplaceHook() = std::move(hook);
}

bool VerifyWrittenSave(const fs::path& written, std::span<const std::uint8_t> bytes,
                       const SaveDocument& document, bool withRecords)
{
    if (writtenSaveHook())
        writtenSaveHook()(written);

    // What was meant, from the document rather than from the bytes built for
    // it: the header block with the new money, and the rebuilt body.
    std::array<std::uint8_t, SaveHeaderSize> header = document.SaveHeader;
    writeU32(header.data() + MoneyOffset, static_cast<std::uint32_t>(document.Money));
    if (bytes.size() < SaveHeaderSize || !std::equal(header.begin(), header.end(), bytes.begin()))
        return false;
    try {
        // The file is read a block at a time, each block compared with the
        // bytes meant and its part of the gzip member inflated and compared
        // with the rebuilt body as it comes, the trailer's CRC-32 and length
        // checked: neither the file nor its inflated body is held whole.
        GzipMemberCheck member(document.SaveBody);
        std::size_t at = 0;
        const bool read = ReadFileInBlocks(written, [&](std::span<const std::uint8_t> block) {
            if (block.size() > bytes.size() - at ||
                !std::equal(block.begin(), block.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at)))
                return false;
            const std::size_t inHeader = at < SaveHeaderSize ? std::min(SaveHeaderSize - at, block.size()) : 0;
            at += block.size();
            return member.feed(block.subspan(inHeader));
        });
        if (!read || at != bytes.size() || !member.matches())
            return false;
        // The body read back is the rebuilt body byte for byte, so its
        // records are compared in that.
        return !withRecords || bodyHoldsRecords(document.SaveBody, document);
    } catch (const SaveError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

DiskCheck CheckSaveOnDisk(const fs::path& path, const SaveGuard& guard)
{
    const DiskFile file = fingerprintDiskFile(path);
    return {compared(file, guard), file.Fingerprint};
}

SaveResult WriteSaveFile(const SaveDocument& document, SaveGuard& guard, const BackupTime& time)
{
    // Compress first: a failure then leaves the disk alone.
    Bytes bytes = SaveFileBytes(document);
    SaveResult result;
    // The file that the check below found and accepted; none: no file was
    // there, and none may be there when the new one takes the name.
    std::optional<FileFingerprint> accepted;
    const auto check = [&](const fs::path& written) {
        if (!VerifyWrittenSave(written, bytes, document, true)) {
            result.Status = SaveStatus::VerifyFailed;
            return false;
        }
        // The save as it is on disk just before it is replaced; its bytes
        // only when they are to be backed up.
        const DiskFile onDisk =
            guard.BackedUp ? fingerprintDiskFile(document.SavePath) : readDiskFile(document.SavePath);
        switch (compared(onDisk, guard)) {
        case DiskState::Missing:
            break;
        case DiskState::Unreadable:
            result.Status = SaveStatus::BackupFailed;
            result.Backup = {BackupStatus::CannotReadSave, BackupPath(document.SavePath, time)};
            return false;
        case DiskState::Changed:
            result.Status = SaveStatus::ChangedOnDisk;
            result.Found = onDisk.Fingerprint;
            return false;
        case DiskState::Unchanged:
            accepted = onDisk.Fingerprint;
            if (guard.BackedUp)
                break;
            result.Backup = MakeBackup(document.SavePath, onDisk.Content, time);
            if (result.Backup.Status != BackupStatus::Made) {
                result.Status = SaveStatus::BackupFailed;
                return false;
            }
            guard.BackedUp = true;
            break;
        }
        if (beforeReplaceHook())
            beforeReplaceHook()(document.SavePath);
        return true;
    };
    // The file about to be replaced (or swapped out by the replace) must be
    // the one accepted above: another program may have written it since,
    // during the backup above all.
    const auto replacedCheck = [&](const fs::path& replaced) {
        const DiskFile now = fingerprintDiskFile(replaced);
        const bool same = accepted ? now.State == DiskState::Unchanged && now.Fingerprint == *accepted
                                   : now.State == DiskState::Missing;
        if (!same) {
            result.Status = SaveStatus::ChangedOnDisk;
            result.Found = now.Fingerprint;
        }
        return same;
    };

    switch (ReplaceFileAtomically(document.SavePath, bytes, check, replacedCheck)) {
    case ReplaceOutcome::Replaced:
        break;
    case ReplaceOutcome::WriteRefused:
        throw StreamWriteError();
    case ReplaceOutcome::CannotReplace:
        result.Status = SaveStatus::CannotReplace;
        return result;
    case ReplaceOutcome::CheckFailed:
        return result;
    case ReplaceOutcome::Busy:
        result.Status = SaveStatus::Locked;
        return result;
    }

    // From now on the file on disk is expected to be the one just written.
    std::error_code ec;
    const fs::file_time_type modified = fs::last_write_time(document.SavePath, ec);
    guard.Expected = FingerprintOf(bytes.data(), bytes.size(), modified);
    guard.BackedUp = true;
    PruneBackups(document.SavePath, result.Backup.Path);
    result.Written = std::move(bytes);
    return result;
}

} // namespace savefile
