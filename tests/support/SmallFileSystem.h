#pragma once

#include <juce_core/juce_core.h>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

/**
    A real file system of a few pages (tmpfs) at a fresh folder, for tests of what a full disk
    does, unmounted at the end. Mounting needs root (CI runs as root) and a system that allows it;
    where it cannot be mounted, getReasonNotMounted() says why and the test should skip.

    The first mount moves the calling thread into a mount namespace of its own, whose mounts no
    other process sees, so that a test killed half-way leaves nothing mounted behind.
*/
class SmallFileSystem
{
public:
    explicit SmallFileSystem (size_t sizeInBytes)
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getNonexistentChildFile ("tovrane-small-fs-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()), {}, false);

        if (! folder.createDirectory().wasOk())
        {
            reason = "cannot make the mount point";
            return;
        }

        if (! enterPrivateMountNamespace())
            return;

        const auto options = "size=" + std::to_string (sizeInBytes) + ",mode=0755";

        if (::mount ("tovrane-test", folder.getFullPathName().toRawUTF8(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, options.c_str()) != 0)
        {
            reason = std::string ("cannot mount a small file system: ") + std::strerror (errno);
            return;
        }

        mounted = true;
    }

    ~SmallFileSystem()
    {
        if (mounted)
            ::umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);

        folder.deleteRecursively();
    }

    bool isMounted() const noexcept { return mounted; }

    const std::string& getReasonNotMounted() const noexcept { return reason; }

    /** The root of the file system. */
    const juce::File& getFolder() const noexcept { return folder; }

    /** Fills what is free with a file of the given name until no more than the given number of
        bytes is free (tmpfs counts whole pages).
    */
    void fillLeaving (const juce::String& fileName, size_t bytesToLeave) const
    {
        juce::FileOutputStream out (folder.getChildFile (fileName));
        const std::string page (4096, 'f');

        while (getFreeBytes() > bytesToLeave && out.write (page.data(), page.size()))
            out.flush();
    }

    /** The bytes that are still free. */
    size_t getFreeBytes() const
    {
        return (size_t) folder.getBytesFreeOnVolume();
    }

private:
    bool enterPrivateMountNamespace()
    {
        static bool entered = false;

        if (entered)
            return true;

        if (::unshare (CLONE_NEWNS) != 0)
        {
            reason = std::string ("cannot make a mount namespace: ") + std::strerror (errno);
            return false;
        }

        // Without this a mount would still reach the namespace of the rest of the system.
        if (::mount ("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        {
            reason = std::string ("cannot make the mounts private: ") + std::strerror (errno);
            return false;
        }

        entered = true;
        return true;
    }

    juce::File folder;
    bool mounted = false;
    std::string reason;

    JUCE_DECLARE_NON_COPYABLE (SmallFileSystem)
};
