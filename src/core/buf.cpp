// BUF and BUF_int: shared bodies, copy-on-write, formatting and line extraction.
#include "core/buf.h"

#include "core/assert.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <strings.h>

// At least one byte is allocated, so the terminator fits even for a size of 0 or less.
BUF_int::BUF_int(int size)
{
    if (size < 1)
        size = 1;
    myText = new char[size];
    myText[0] = '\0';
    myCapacity = size;
}

// size asks for spare room; one too small for the text and its terminator is raised, so 0 means an
// exact fit.
BUF_int *BUF_int::copyOf(const char *text, int size)
{
    int length = static_cast<int>(std::strlen(text));
    if (size < length + 1)
        size = length + 1;
    BUF_int *body = new BUF_int(size);
    std::memcpy(body->myText, text, length + 1);
    body->myLength.store(length, std::memory_order_relaxed);
    return body;
}

// Capacity stays -1, which keeps the destructor and resize() from freeing the text. It must
// outlive every BUF sharing this body; uniquify() makes a copy before any writing.
BUF_int *BUF_int::referTo(const char *text)
{
    BUF_int *body = new BUF_int();
    body->myText = const_cast<char *>(text);
    return body;
}

// The last holder must have called decref() before the delete.
BUF_int::~BUF_int()
{
    ORC_ASSERT(myRefCount <= 0);
    if (myCapacity >= 0)
        delete[] myText;
}

// Only for a sole holder, as the text moves. A referring body has capacity -1, so it always gets
// storage of its own here.
void BUF_int::resize(int size)
{
    ORC_ASSERT(myRefCount <= 1);
    int needed = length() + 1;
    if (size < needed)
        size = needed;
    if (size <= myCapacity)
        return;
    char *storage = new char[size];
    std::memcpy(storage, myText, needed);
    if (myCapacity >= 0)
        delete[] myText;
    myText = storage;
    myCapacity = size;
}

// The caller may change the text, so the stored length is dropped; a length needed for the write
// has to be read before this call.
char *BUF_int::writableText()
{
    myLength.store(-1, std::memory_order_relaxed);
    return myText;
}

// Readers on two threads may both count, but they store the same number, so relaxed order is
// enough.
int32_t BUF_int::length() const
{
    int32_t length = myLength.load(std::memory_order_relaxed);
    if (length < 0) {
        length = static_cast<int32_t>(std::strlen(myText));
        myLength.store(length, std::memory_order_relaxed);
    }
    return length;
}

BUF::BUF(int size)
{
    allocate(size);
}

BUF::BUF(const BUF &other) : myBuffer(other.myBuffer)
{
    if (myBuffer)
        myBuffer->incref();
}

BUF &BUF::operator=(const BUF &other)
{
    BUF_int *body = other.myBuffer;
    // Counted before adopt() releases the old body; otherwise assigning a BUF to itself could
    // delete the body it is about to keep.
    if (body)
        body->incref();
    adopt(body);
    return *this;
}

BUF::~BUF()
{
    release();
}

void BUF::release()
{
    if (myBuffer && myBuffer->decref())
        delete myBuffer;
    myBuffer = nullptr;
}

// Takes over a reference the caller already holds; it does not count a new one.
void BUF::adopt(BUF_int *body)
{
    release();
    myBuffer = body;
}

const char *BUF::buffer() const
{
    return myBuffer ? myBuffer->text() : nullptr;
}

bool BUF::isstring() const
{
    return myBuffer && myBuffer->text()[0];
}

int BUF::strlen() const
{
    return myBuffer ? myBuffer->length() : 0;
}

// A null handle equals a null s and orders before any text, even an empty one.
int BUF::strcmp(const char *s) const
{
    if (!myBuffer)
        return s ? -1 : 0;
    // Some text orders after no text at all.
    if (!s)
        return 1;
    return std::strcmp(myBuffer->text(), s);
}

bool BUF::startsWith(const char *prefix) const
{
    if (!prefix || !*prefix)
        return true;
    if (!myBuffer)
        return false;
    return !std::strncmp(myBuffer->text(), prefix, std::strlen(prefix));
}

// Only the part after the last dot counts, in either case: "a.tar.GZ" matches "gz" but not
// "tar.gz".
bool BUF::extensionMatch(const char *ext) const
{
    if (!myBuffer || !ext)
        return false;
    const char *dot = std::strrchr(myBuffer->text(), '.');
    return dot && !strcasecmp(dot + 1, ext);
}

// Counts back from the end: for "orc", 0 gives 'c', 2 gives 'o' and 3 gives 0. The cast keeps
// bytes above 127 from turning negative.
int BUF::lastchar(int n) const
{
    int length = strlen();
    if (n < 0 || n >= length)
        return 0;
    return static_cast<unsigned char>(myBuffer->text()[length - 1 - n]);
}

void BUF::reference(const char *s)
{
    adopt(s ? BUF_int::referTo(s) : nullptr);
}

BUF &BUF::strcpy(const char *s)
{
    // The copy is made before the old body goes, as s may lie inside it.
    adopt(s ? BUF_int::copyOf(s, 0) : nullptr);
    return *this;
}

void BUF::strcat(const char *s)
{
    if (!s)
        return;
    if (!myBuffer) {
        strcpy(s);
        return;
    }
    uniquify();
    int length = strlen();
    const char *text = myBuffer->text();
    // Appending a part of our own text: growing would free it under us.
    std::string own;
    // std::less_equal orders even pointers into unrelated blocks, which a plain <= does not
    // promise.
    if (std::less_equal<const char *>()(text, s) &&
        std::less_equal<const char *>()(s, text + length)) {
        own = s;
        s = own.c_str();
    }
    int extra = static_cast<int>(std::strlen(s));
    myBuffer->resize(length + extra + 1);
    std::memcpy(myBuffer->writableText() + length, s, extra + 1);
}

void BUF::append(char c)
{
    char s[2] = {c, '\0'};
    strcat(s);
}

// The room doubles until the text fits: 250 characters fail at 100 and 200 bytes and fit at 400.
int BUF::sprintf(const char *fmt, ...)
{
    // Formatted into a fresh body, so the arguments may be our own text.
    for (int size = 100;; size *= 2) {
        BUF attempt(size);
        char *text = attempt.evildata();
        text[size - 1] = '\0';
        va_list args;
        va_start(args, fmt);
        int result = std::vsnprintf(text, size, fmt, args);
        va_end(args);
        // A result of size or more means the text was cut. A negative one is accepted while the
        // last byte is still zero, which ends the loop.
        if ((result >= 0 && result < size) || (result < 0 && text[size - 1] == '\0')) {
            *this = attempt;
            return strlen();
        }
    }
}

void BUF::allocate(int size)
{
    adopt(new BUF_int(size));
}

// Call before writing: afterwards this handle is the only holder of an owned body. A null handle
// gets an empty one, a shared body is copied at its capacity, and a referring one is copied to
// fit.
void BUF::uniquify()
{
    if (!myBuffer) {
        allocate(50);
    } else if (myBuffer->refcnt() > 1) {
        int capacity = myBuffer->capacity();
        int size = capacity >= 0 ? capacity : myBuffer->length() + 1;
        adopt(BUF_int::copyOf(myBuffer->text(), size));
    } else if (myBuffer->capacity() < 0) {
        adopt(BUF_int::copyOf(myBuffer->text(), myBuffer->length() + 1));
    }
}

// Needs a body with one holder, which uniquify() or allocate() provides.
char *BUF::evildata()
{
    ORC_ASSERT(myBuffer);
    ORC_ASSERT(myBuffer->refcnt() <= 1);
    return myBuffer->writableText();
}

// "one\r\ntwo" returns "one" and leaves "two". An empty line comes back as a null handle, just as
// when no text is left.
BUF BUF::extractLine()
{
    uniquify();
    const char *text = myBuffer->text();
    size_t end = std::strcspn(text, "\r\n");
    BUF line;
    if (end)
        line.strcpy(std::string(text, end).c_str());
    const char *rest = text + end;
    if (*rest) {
        char first = *rest++;
        // Only the opposite character joins the break, so "\n\n" is two line ends.
        char other = first == '\r' ? '\n' : '\r';
        if (*rest == other)
            rest++;
    }
    strcpy(rest);
    return line;
}

int BUF::capacity() const
{
    return myBuffer ? myBuffer->capacity() : -1;
}
