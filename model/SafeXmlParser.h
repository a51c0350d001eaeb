#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    Parses XML documents that may come from anyone, such as a project file received from someone
    else, without letting the document choose what else is read or how much work is done.

    The file's bytes are read here, at most maximumFileSize of them, and handed to juce::XmlDocument
    as text, so the parser has no input source through which a document type declaration could
    pull in other files. Before parsing, one pass over the text refuses what juce::XmlDocument
    handles unsafely: any document type declaration or other markup declaration (entity
    definitions, which could expand without end), references to anything but the predefined
    entities and character references (each would make the parser search the rest of the text),
    "<" inside a tag, text after a processing instruction inside an element (the parser would
    loop for ever), and elements nested deeper than maximumNestingDepth (the parser and the
    element tree recurse once per level). A refused document parses to nothing. Documents that
    this system writes never contain any of these.

    Any thread; no shared state.
*/
class SafeXmlParser final
{
public:
    SafeXmlParser() = delete;

    /** The largest file that is read. A project is a few kilobytes. */
    static constexpr juce::int64 maximumFileSize = 16 * 1024 * 1024;

    /** The deepest nesting of elements that is parsed. A project nests six levels deep. */
    static constexpr int maximumNestingDepth = 256;

    /** Reads and parses the file. Returns nullptr when the file cannot be opened or read, holds
        more than maximumFileSize bytes, is not UTF-8 text (a UTF-8 byte order mark is skipped),
        is refused by the check above, or is not well-formed.
    */
    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

private:
    static std::unique_ptr<juce::XmlElement> parseUtf8 (const char* data, size_t numBytes);
};
