#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    Parses XML documents that may come from anyone, such as a project file received from someone
    else, without letting the document choose what else is read or how much work is done.

    Only a regular file is read (a FIFO, a device or a folder is not a document, and opening one
    never waits), at most maximumFileSize bytes of it, and handed to juce::XmlDocument as text,
    so the parser has no input source through which a document type declaration could pull in
    other files. Before parsing, one pass over the text refuses what juce::XmlDocument handles
    unsafely or too slowly: any document type declaration or other markup declaration (entity
    definitions, which could expand without end), references to anything but the predefined
    entities and character references (each would make the parser search the rest of the text),
    "<" inside a tag, text after a processing instruction inside an element (the parser would
    loop for ever), elements nested deeper than maximumNestingDepth (the parser and the element
    tree recurse once per level), and more references in one attribute value, attributes on one
    element or distinct names in the document than the limits below, far beyond what this system
    writes (the parser's time grows with the square of the references in a value and of the
    names). A refused document parses to nothing. Documents that this system writes never contain
    any of these.

    The scan is written against the parser of JUCE 7.0.5, and the build stops at any other
    version until the scan has been checked against it.

    Any thread; no shared state.
*/
class SafeXmlParser final
{
public:
    SafeXmlParser() = delete;

    /** The largest file that is read. A project is a few kilobytes (99 modules take about 6 KB). */
    static constexpr juce::int64 maximumFileSize = 1024 * 1024;

    /** The deepest nesting of elements that is parsed. A project nests six levels deep. */
    static constexpr int maximumNestingDepth = 256;

    /** The most entity and character references in one attribute value. The parser copies the
        value read so far for each one; the system writes numbers and plain texts, with none.
    */
    static constexpr int maximumReferencesPerValue = 100;

    /** The most attributes on one element, far beyond the nine the system writes on one (an
        array view's). Only a margin: the parser reads attributes in time linear in their
        number, and their distinct names are bounded by maximumDistinctNames.
    */
    static constexpr int maximumAttributesPerElement = 100;

    /** The most distinct element and attribute names in one document. The parser files each
        one in JUCE's global string pool, whose insertion slows with its size; the documents of
        all versions of the system use 26 names.
    */
    static constexpr int maximumDistinctNames = 1000;

    /** Reads and parses the file. Returns nullptr when the file cannot be opened or read, is not
        a regular file, holds more than maximumFileSize bytes, is not UTF-8 text (a UTF-8 byte
        order mark is skipped), is refused by the check above, or is not well-formed.
    */
    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

private:
    static std::unique_ptr<juce::XmlElement> parseUtf8 (const char* data, size_t numBytes);
};
