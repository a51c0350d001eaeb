#include "model/SafeFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

/*  Paths are handled here as the system's text, not as juce::File: juce::File drops "folder/.."
    as text, where the system first follows "folder" if it is a link, and a link's relative text
    is read from the link's folder as the system reaches it.
*/
namespace
{
    constexpr int hexDigitsInTemporaryName = 8;

    const char* const temporaryNameSuffix = ".tmp";

    std::string getTemporaryNamePrefix (const std::string& targetName)
    {
        return "." + targetName + ".";
    }

    bool isTemporaryName (const std::string& name, const std::string& targetName)
    {
        const auto prefix = getTemporaryNamePrefix (targetName);
        const std::string suffix (temporaryNameSuffix);

        if (name.size() != prefix.size() + hexDigitsInTemporaryName + suffix.size()
            || name.compare (0, prefix.size(), prefix) != 0
            || name.compare (name.size() - suffix.size(), suffix.size(), suffix) != 0)
            return false;

        return name.find_first_not_of ("0123456789abcdef", prefix.size()) == name.size() - suffix.size();
    }

    // Paths here are absolute: juce::File makes them so, and so is the text of a link once it is
    // put after its link's folder.
    std::string getFolderOf (const std::string& path)
    {
        const auto slash = path.rfind ('/');
        return slash == 0 || slash == std::string::npos ? "/" : path.substr (0, slash);
    }

    std::string getNameOf (const std::string& path)
    {
        return path.substr (path.rfind ('/') + 1);
    }

    std::optional<std::string> readLink (const std::string& path)
    {
        std::vector<char> buffer (256);

        for (;;)
        {
            const auto length = ::readlink (path.c_str(), buffer.data(), buffer.size());

            if (length < 0)
                return std::nullopt;

            // A text that fills the buffer may have been cut.
            if ((size_t) length < buffer.size())
                return std::string (buffer.data(), (size_t) length);

            buffer.resize (buffer.size() * 2);
        }
    }

    /*  Follows the chain of links that starts at the path to the file that it names: that file,
        if it exists, or the name that the last link gives (which may be in a folder that does
        not exist; making the temporary file there fails). Nothing for a chain that loops or is
        too long, a link that cannot be read, or a name that can only be a folder's.
    */
    std::optional<std::string> resolveLinks (std::string path)
    {
        for (int hops = 0;; ++hops)
        {
            if (path.empty() || path.back() == '/')
                return std::nullopt;

            struct stat info;

            if (::lstat (path.c_str(), &info) != 0)
                return errno == ENOENT ? std::optional<std::string> (path) : std::nullopt;

            if (! S_ISLNK (info.st_mode))
                return path;

            const auto text = hops < SafeFileWriter::maximumLinkHops ? readLink (path) : std::nullopt;

            if (! text.has_value() || text->empty())
                return std::nullopt;

            path = text->front() == '/' ? *text : getFolderOf (path) + "/" + *text;
        }
    }

    bool isSameFile (const struct stat& a, const struct stat& b)
    {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }

    enum class LockOutcome
    {
        held,
        nameLost, // a clean-up removed the file before the lock was held
        failed
    };

    /*  Takes the lock that tells a clean-up the temporary file is being written, on a duplicate
        of the written descriptor: a lock belongs to the open file, which stays open while any of
        its descriptors does, so closing the written one before the rename keeps it. The system
        drops it when the process ends, however it ends. A clean-up may have found the file before
        it was locked and removed it: then its name no longer names it, and the writer starts
        again with a new name.
    */
    LockOutcome lockAsLive (const std::string& path, int fd, int& lockFd)
    {
        lockFd = ::fcntl (fd, F_DUPFD_CLOEXEC, 0);

        if (lockFd < 0)
            return LockOutcome::failed;

        // A clean-up holds the lock only while it removes the file; a file system that has no
        // locks still saves, and its clean-up, which cannot lock either, removes nothing.
        while (::flock (lockFd, LOCK_EX) != 0 && errno == EINTR)
        {
        }

        struct stat written, named;

        if (::fstat (fd, &written) == 0 && ::stat (path.c_str(), &named) == 0 && isSameFile (written, named))
            return LockOutcome::held;

        ::close (lockFd);
        lockFd = -1;
        return LockOutcome::nameLost;
    }

    /*  Creates the target's new temporary file in the folder of the file that it replaces and
        locks it; returns the descriptor to write, or -1. The locked descriptor is closed only
        after the rename.
    */
    int createTemporaryFile (const std::string& replaced, mode_t mode, std::string& temporary, int& lockFd)
    {
        juce::Random random;
        const auto prefix = getFolderOf (replaced) + "/" + getTemporaryNamePrefix (getNameOf (replaced));

        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const auto digits = juce::String::toHexString ((juce::uint32) random.nextInt()).paddedLeft ('0', hexDigitsInTemporaryName);
            temporary = prefix + digits.toStdString() + temporaryNameSuffix;

            // A name already taken (another instance saving at this moment) is not ours to overwrite.
            const auto fd = ::open (temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);

            if (fd < 0 && errno == EEXIST)
                continue;

            if (fd < 0)
                return -1;

            const auto outcome = lockAsLive (temporary, fd, lockFd);

            if (outcome == LockOutcome::held)
                return fd;

            ::close (fd);

            if (outcome == LockOutcome::failed)
            {
                ::unlink (temporary.c_str());
                return -1;
            }
        }

        return -1;
    }

    /*  Syncs the folder, so that the entry that a rename changed is on disk. A folder that may be
        written but not read (a drop box) cannot be opened to sync it, and a file system that has
        no sync of folders answers EINVAL or ENOTSUP: in both the file is on disk, and its name is
        as safe as the system keeps it.
    */
    bool syncFolder (const std::string& folder)
    {
        const auto fd = ::open (folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

        if (fd < 0)
            return errno == EACCES;

        const auto synced = ::fsync (fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP;
        ::close (fd);
        return synced;
    }

    /*  Removes a temporary file if no live writer holds its lock. Only a regular file is opened,
        since opening a device can do things; and the file is removed only if its name still names
        it once the lock is held: another clean-up may have removed it meanwhile, and a writer made
        a new one of that name.
    */
    void removeIfAbandoned (const std::string& path)
    {
        struct stat named;

        if (::lstat (path.c_str(), &named) != 0 || ! S_ISREG (named.st_mode))
            return;

        const auto fd = ::open (path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);

        if (fd < 0)
            return;

        struct stat opened, stillNamed;

        if (::fstat (fd, &opened) == 0 && isSameFile (opened, named)
            && ::flock (fd, LOCK_EX | LOCK_NB) == 0
            && ::lstat (path.c_str(), &stillNamed) == 0 && isSameFile (stillNamed, opened))
            ::unlink (path.c_str());

        ::close (fd);
    }
}

SafeFileWriter::SafeFileWriter (const juce::File& targetFile)
    : target (targetFile)
{
}

SaveOutcome SafeFileWriter::replaceTarget (const void* data, size_t numBytes)
{
    if (target == juce::File())
        return SaveOutcome::notSaved;

    const auto replaced = resolveLinks (target.getFullPathName().toStdString());

    if (! replaced.has_value())
        return SaveOutcome::notSaved;

    struct stat existing;
    const auto hasOldFile = ::lstat (replaced->c_str(), &existing) == 0;

    // A rename over a device, a FIFO or a socket would put a plain file in its place.
    if (hasOldFile && ! S_ISREG (existing.st_mode))
        return SaveOutcome::notSaved;

    // The replacement takes over the replaced file's permission bits.
    const mode_t mode = hasOldFile ? existing.st_mode & 0777 : 0644;

    // open() applies the umask; an old file's bits are then taken exactly.
    std::string temporary;
    int lockFd = -1;
    const auto fd = createTemporaryFile (*replaced, mode, temporary, lockFd);

    if (fd < 0)
        return SaveOutcome::notSaved;

    auto ok = ! hasOldFile || ::fchmod (fd, mode) == 0;
    ok = ok && writeAll (fd, data, numBytes);
    ok = ok && syncToDisk (fd);
    // Some file systems report a failed write only when the file is closed.
    ok = (::close (fd) == 0) && ok;
    ok = ok && std::rename (temporary.c_str(), replaced->c_str()) == 0;

    // Removed while it is still locked, so that no clean-up has a part in it.
    if (! ok)
        ::unlink (temporary.c_str());

    ::close (lockFd);

    if (! ok)
        return SaveOutcome::notSaved;

    // The new file is in its place now, whatever the folder's sync says.
    return syncFolder (getFolderOf (*replaced)) ? SaveOutcome::saved : SaveOutcome::savedButNameNotSynced;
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

bool SafeFileWriter::isTemporaryFileFor (const juce::File& file, const juce::File& target)
{
    return target != juce::File() && file.getParentDirectory() == target.getParentDirectory()
        && isTemporaryName (file.getFileName().toStdString(), target.getFileName().toStdString());
}

void SafeFileWriter::removeStaleTemporaryFiles (const juce::File& target)
{
    if (target == juce::File())
        return;

    const auto replaced = resolveLinks (target.getFullPathName().toStdString());

    if (! replaced.has_value())
        return;

    const auto folder = getFolderOf (*replaced);
    const auto name = getNameOf (*replaced);
    std::vector<std::string> candidates;

    if (auto* entries = ::opendir (folder.c_str()))
    {
        while (const auto* entry = ::readdir (entries))
            if (isTemporaryName (entry->d_name, name))
                candidates.push_back (folder + "/" + entry->d_name);

        ::closedir (entries);
    }

    for (const auto& path : candidates)
        removeIfAbandoned (path);
}
