#pragma once

namespace engine {

// Receiver of an XmlSaxReader's callbacks. Exactly these three virtual operations, in this slot
// order, so a class can derive from an engine object and from this interface and keep a known
// layout. Any engine object may be the delegate; the reader only borrows it during a parse.
class XmlSaxDelegate
{
public:
    // attributes: name and value pairs, ending with a null pointer.
    virtual void startElement(void* ctx, const char* name, const char** attributes) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    // text is not zero-terminated: read exactly length bytes of UTF-8.
    virtual void textHandler(void* ctx, const char* text, int length) = 0;

protected:
    // Not deleted through this interface: no virtual destructor, so the three slots stay the only ones.
    ~XmlSaxDelegate() = default;
};

} // namespace engine
