#include "model/SafeXmlParser.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

// The scan follows juce::XmlDocument as JUCE 7.0.5 has it, and each guard answers something that
// parser does. Another version may read markup differently: compare the scan with its parser and
// run the model tests of JUCE's own parser (JuceXmlParser*), which show the behaviours that it
// still has, before moving this check on.
static_assert (JUCE_VERSION == 0x070005,
               "SafeXmlParser's scan was written against juce::XmlDocument of JUCE 7.0.5: compare it with this "
               "version's parser and run the model tests JuceXmlParser* to see which of its guards are still "
               "needed, then update this check");

namespace
{
    /*  One pass over UTF-8 text that refuses what juce::XmlDocument handles unsafely and counts
        the nesting of elements, the references in each attribute value, the attributes of each
        element and the distinct names as that parser will see them, or more.

        The scanner follows the parser's own rules for comments, CDATA sections, processing
        instructions, close tags and references, so wherever the scanner is between tags the
        parser is too (or has already stopped). Inside a tag it refuses "<" and unquoted "&";
        where the parser gives up on a malformed tag earlier than the scanner, the rest of the
        tag holds neither, so the parser reads it as plain text and the count stays an upper
        bound.
    */
    class MarkupCheck
    {
    public:
        MarkupCheck (const char* text, size_t numBytes) noexcept
            : pos (reinterpret_cast<const unsigned char*> (text))
            , end (pos + numBytes)
        {
        }

        bool isSafe()
        {
            int depth = 0;

            // Inside an element the parser skips a processing instruction like white space; when
            // text follows (after more white space, comments or instructions), it goes back to
            // before the instruction to read the text as text, stops at the instruction, and
            // skips it again, for ever. Set from such an instruction to the next markup.
            bool textWouldHang = false;

            while (pos < end)
            {
                const auto c = *pos;

                if (c == '&')
                {
                    if (textWouldHang || ! skipReference())
                        return false;

                    continue;
                }

                if (c != '<')
                {
                    if (textWouldHang && ! isWhitespace (c))
                        return false;

                    ++pos;
                    continue;
                }

                if (startsWith (0, "<!--"))
                {
                    if (! skipPast (4, "-->"))
                        return false;
                }
                else if (startsWith (0, "<![CDATA["))
                {
                    if (! skipPast (9, "]]>"))
                        return false;

                    textWouldHang = false;
                }
                else if (startsWith (0, "<?"))
                {
                    if (! skipPast (2, "?>"))
                        return false;

                    textWouldHang = depth > 0;
                }
                else if (at (1) == '/')
                {
                    if (depth == 0 || ! skipPast (2, ">"))
                        return false;

                    textWouldHang = false;

                    // The parser reads nothing after the root element's end.
                    if (--depth == 0)
                        return true;
                }
                else if (startsName (at (1)))
                {
                    if (++depth > SafeXmlParser::maximumNestingDepth)
                        return false;

                    ++pos;
                    bool selfClosed = false;

                    if (! skipTag (selfClosed))
                        return false;

                    textWouldHang = false;

                    if (selfClosed && --depth == 0)
                        return true;
                }
                else
                {
                    // "<!DOCTYPE", "<!ENTITY" and every other declaration, or "<" without a name.
                    return false;
                }
            }

            return true;
        }

    private:
        unsigned char at (size_t offset) const noexcept
        {
            return offset < (size_t) (end - pos) ? pos[offset] : 0;
        }

        bool startsWith (size_t offset, const char* text) const noexcept
        {
            const auto length = std::strlen (text);

            for (size_t i = 0; i < length; ++i)
                if (at (offset + i) != (unsigned char) text[i])
                    return false;

            return true;
        }

        bool startsWithIgnoringCase (size_t offset, const char* text) const noexcept
        {
            const auto length = std::strlen (text);

            for (size_t i = 0; i < length; ++i)
                if (juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) at (offset + i)) != (juce::juce_wchar) text[i])
                    return false;

            return true;
        }

        // Skips the opening sequence of the given length and everything up to and including the
        // terminator; false if the terminator never comes.
        bool skipPast (size_t openingLength, const char* terminator) noexcept
        {
            const auto terminatorLength = std::strlen (terminator);

            for (auto* p = pos + std::min (openingLength, (size_t) (end - pos)); (size_t) (end - p) >= terminatorLength; ++p)
            {
                if (std::memcmp (p, terminator, terminatorLength) == 0)
                {
                    pos = p + terminatorLength;
                    return true;
                }
            }

            return false;
        }

        // White space as the parser skips it (it may count further characters as white space,
        // which are then taken for text here: refused rather than let through).
        static bool isWhitespace (unsigned char c) noexcept
        {
            return c == ' ' || (c >= 9 && c <= 13);
        }

        // The characters with which the parser starts an element's name: ASCII letters, digits,
        // '_', '-', ':' and '.'; any non-ASCII character counts as one, to be safe.
        static bool startsName (unsigned char c) noexcept
        {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                || c == '_' || c == '-' || c == ':' || c == '.' || c >= 0x80;
        }

        // At the first character of an element's name: notes its name and its attributes' names
        // and skips to the end of the tag.
        bool skipTag (bool& selfClosed)
        {
            if (! noteName (skipName()))
                return false;

            int numAttributes = 0;

            while (pos < end)
            {
                const auto c = *pos;

                if (c == '"' || c == '\'')
                {
                    if (! skipQuoted (c))
                        return false;

                    continue;
                }

                if (c == '<' || c == '&')
                    return false;

                // Outside quotes a name is an attribute's (or text that the parser refuses).
                if (startsName (c))
                {
                    if (++numAttributes > SafeXmlParser::maximumAttributesPerElement || ! noteName (skipName()))
                        return false;

                    continue;
                }

                if (c == '/' && at (1) == '>')
                {
                    pos += 2;
                    selfClosed = true;
                    return true;
                }

                ++pos;

                if (c == '>')
                {
                    selfClosed = false;
                    return true;
                }
            }

            return false;
        }

        bool skipQuoted (unsigned char quote) noexcept
        {
            ++pos;
            int numReferences = 0;

            while (pos < end)
            {
                const auto c = *pos;

                if (c == quote)
                {
                    ++pos;
                    return true;
                }

                if (c == '<')
                    return false;

                if (c == '&')
                {
                    if (++numReferences > SafeXmlParser::maximumReferencesPerValue || ! skipReference())
                        return false;

                    continue;
                }

                ++pos;
            }

            return false;
        }

        // Skips the longest run of characters that may belong to a name, which holds the name
        // that the parser reads (it may stop earlier, at a character it does not take for one).
        std::string_view skipName() noexcept
        {
            const auto* start = pos;

            while (pos < end && startsName (*pos))
                ++pos;

            return { reinterpret_cast<const char*> (start), (size_t) (pos - start) };
        }

        // Every element and attribute name that the parser reads goes into JUCE's global string
        // pool, whose insertion takes time that grows with the number of names in it.
        bool noteName (std::string_view name)
        {
            if (names.size() >= (size_t) SafeXmlParser::maximumDistinctNames && names.count (name) == 0)
                return false;

            names.insert (name);
            return true;
        }

        // At an '&': accepts the references that the parser consumes exactly, without searching
        // ahead: the predefined entities (which it matches ignoring case) and decimal (up to 12
        // digits) or hexadecimal (up to 8 digits) character references.
        bool skipReference() noexcept
        {
            for (auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
            {
                if (startsWithIgnoringCase (1, name))
                {
                    pos += 1 + std::strlen (name);
                    return true;
                }
            }

            if (at (1) != '#')
                return false;

            const auto hex = at (2) == 'x' || at (2) == 'X';
            const size_t firstDigit = hex ? 3 : 2;
            const size_t maximumDigits = hex ? 8 : 12;
            size_t numDigits = 0;

            for (;;)
            {
                const auto c = at (firstDigit + numDigits);
                const auto isDigit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) c) >= 0
                                         : (c >= '0' && c <= '9');

                if (! isDigit)
                    break;

                if (++numDigits > maximumDigits)
                    return false;
            }

            if (numDigits == 0 || at (firstDigit + numDigits) != ';')
                return false;

            pos += firstDigit + numDigits + 1;
            return true;
        }

        const unsigned char* pos;
        const unsigned char* const end;
        std::unordered_set<std::string_view> names;
    };
}

std::unique_ptr<juce::XmlElement> SafeXmlParser::parseFile (const juce::File& file)
{
    // Opening a FIFO for reading waits for a writer, for ever if none comes; without blocking,
    // the open returns at once and the type can be looked at before anything is read. Only a
    // regular file can be a project: a device such as /dev/zero never ends, a folder has no text.
    const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

    if (fd < 0)
        return {};

    std::vector<char> data;
    struct stat info;
    bool readOk = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode);

    // Read at most one byte past the limit: the size may change while it is read.
    while (readOk && (juce::int64) data.size() <= maximumFileSize)
    {
        char buffer[16384];
        const auto count = ::read (fd, buffer, (size_t) juce::jmin ((juce::int64) sizeof (buffer), maximumFileSize + 1 - (juce::int64) data.size()));

        if (count < 0 && errno == EINTR)
            continue;

        if (count <= 0)
        {
            readOk = count == 0;
            break;
        }

        data.insert (data.end(), buffer, buffer + count);
    }

    ::close (fd);

    if (! readOk || (juce::int64) data.size() > maximumFileSize)
        return {};

    return parseUtf8 (data.data(), data.size());
}

std::unique_ptr<juce::XmlElement> SafeXmlParser::parseUtf8 (const char* data, size_t numBytes)
{
    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
    {
        data += 3;
        numBytes -= 3;
    }

    // A zero byte would end juce::String's text early, and the parser takes text only as
    // valid UTF-8.
    if (numBytes == 0 || std::memchr (data, 0, numBytes) != nullptr
        || ! juce::CharPointer_UTF8::isValidString (data, (int) numBytes))
        return {};

    if (! MarkupCheck (data, numBytes).isSafe())
        return {};

    // Made from text, the document has no input source: nothing outside the text is ever read.
    juce::XmlDocument document (juce::String::fromUTF8 (data, (int) numBytes));
    return document.getDocumentElement();
}
