#include "model/SafeFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    constexpr int hexDigitsInTemporaryName = 8;

    juce::String getTemporaryNamePrefix (const juce::File& target)
    {
        return "." + target.getFileName() + ".";
    }

    const char* const temporaryNameSuffix = ".tmp";

    bool isRegularFile (const juce::File& file)
    {
        struct stat info;
        return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
    }
}

SafeFileWriter::SafeFileWriter (const juce::File& targetFile)
    : target (targetFile)
{
}

bool SafeFileWriter::replaceTarget (const void* data, size_t numBytes)
{
    if (target == juce::File())
        return false;

    // The replacement takes over the target's permission bits; stat follows a link to the file
    // that the user sees.
    mode_t mode = 0644;
    struct stat existing;

    const auto hasOldFile = ::stat (target.getFullPathName().toRawUTF8(), &existing) == 0 && S_ISREG (existing.st_mode);

    if (hasOldFile)
        mode = existing.st_mode & 0777;

    juce::File temporary;
    const auto fd = createTemporaryFile (mode, temporary);

    if (fd < 0)
        return false;

    // open() applies the umask; an old file's bits are taken exactly.
    auto ok = ! hasOldFile || ::fchmod (fd, mode) == 0;
    ok = ok && writeAll (fd, data, numBytes);
    ok = ok && syncToDisk (fd);
    ok = (::close (fd) == 0) && ok;
    ok = ok && std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;

    if (! ok)
        ::unlink (temporary.getFullPathName().toRawUTF8());

    return ok;
}

bool SafeFileWriter::writeAll (int fd, const void* data, size_t numBytes)
{
    auto* bytes = static_cast<const char*> (data);
    size_t written = 0;

    while (written < numBytes)
    {
        const auto result = writeSome (fd, bytes + written, numBytes - written);

        if (result < 0 && errno == EINTR)
            continue;

        // A file system that is full writes what fits, then reports an error; one that writes
        // nothing at all would have this loop spin.
        if (result <= 0)
            return false;

        written += (size_t) result;
    }

    // A write that claimed more than it wrote shows here.
    return ::lseek (fd, 0, SEEK_CUR) == (off_t) numBytes;
}

ssize_t SafeFileWriter::writeSome (int fd, const void* data, size_t numBytes)
{
    return ::write (fd, data, numBytes);
}

bool SafeFileWriter::syncToDisk (int fd)
{
    return ::fsync (fd) == 0;
}

int SafeFileWriter::createTemporaryFile (mode_t mode, juce::File& temporary) const
{
    juce::Random random;

    // A name already taken (another instance saving at this moment) is not ours to overwrite.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto digits = juce::String::toHexString ((juce::uint32) random.nextInt()).paddedLeft ('0', hexDigitsInTemporaryName);
        temporary = target.getSiblingFile (getTemporaryNamePrefix (target) + digits + temporaryNameSuffix);

        const auto fd = ::open (temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);

        if (fd >= 0 || errno != EEXIST)
            return fd;
    }

    return -1;
}

bool SafeFileWriter::isTemporaryFileFor (const juce::File& file, const juce::File& target)
{
    if (target == juce::File() || file.getParentDirectory() != target.getParentDirectory())
        return false;

    const auto name = file.getFileName();
    const auto prefix = getTemporaryNamePrefix (target);
    const juce::String suffix (temporaryNameSuffix);

    if (name.length() != prefix.length() + hexDigitsInTemporaryName + suffix.length()
        || ! name.startsWith (prefix) || ! name.endsWith (suffix))
        return false;

    return name.substring (prefix.length(), prefix.length() + hexDigitsInTemporaryName)
        .containsOnly ("0123456789abcdef");
}

void SafeFileWriter::removeStaleTemporaryFiles (const juce::File& target)
{
    if (target == juce::File())
        return;

    const auto folder = target.getParentDirectory();

    // Hidden files are listed too: the flag that leaves them out is not given.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
    {
        const auto file = entry.getFile();

        if (isTemporaryFileFor (file, target) && isRegularFile (file))
            file.deleteFile();
    }
}
