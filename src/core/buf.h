// BUF: a reference-counted, copy-on-write string handle, and its shared body BUF_int.
#pragma once

#include <atomic>
#include <cstdint>

// The shared body. Only BUF handles it; text in a body held by more than one handle is never
// written.
class BUF_int
{
  public:
    // An owned, empty body of size bytes (size is raised to 1 when smaller).
    explicit BUF_int(int size);
    // A body that owns a private copy of text.
    static BUF_int *copyOf(const char *text, int size);
    // A body that refers to text owned elsewhere (capacity -1); it never frees or writes it.
    static BUF_int *referTo(const char *text);
    ~BUF_int();

    BUF_int(const BUF_int &) = delete;
    BUF_int &operator=(const BUF_int &) = delete;

    int32_t refcnt() const { return myRefCount.load(std::memory_order_acquire); }
    void incref() { myRefCount.fetch_add(1, std::memory_order_relaxed); }
    // True when this holder was the last and must delete the body.
    bool decref() { return myRefCount.fetch_sub(1, std::memory_order_acq_rel) <= 1; }

    // Grows the owned storage to at least size bytes (and never below length + 1).
    void resize(int size);

    const char *text() const { return myText; }
    char *writableText();
    int32_t capacity() const { return myCapacity; }
    int32_t length() const;

  private:
    BUF_int() = default;

    std::atomic<int32_t> myRefCount{1};
    char *myText = nullptr;
    int32_t myCapacity = -1;
    // Filled on demand by const readers of a possibly shared body, hence atomic.
    mutable std::atomic<int32_t> myLength{-1};
};

class BUF
{
  public:
    BUF() = default;
    explicit BUF(int size);
    BUF(const BUF &other);
    BUF &operator=(const BUF &other);
    ~BUF();

    const char *buffer() const;
    bool isstring() const;
    int strlen() const;
    int strcmp(const char *s) const;
    bool startsWith(const char *prefix) const;
    bool extensionMatch(const char *ext) const;
    int lastchar(int n = 0) const;

    void reference(const char *s);
    BUF &strcpy(const char *s);
    void strcat(const char *s);
    void append(char c);
    int sprintf(const char *fmt, ...) __attribute__((format(printf, 2, 3)));

    void allocate(int size);
    void uniquify();
    char *evildata();
    BUF extractLine();

    // Bytes of storage the body owns, -1 for a referring body or a null handle. For tests and
    // diagnostics.
    int capacity() const;

  private:
    void release();
    void adopt(BUF_int *body);

    BUF_int *myBuffer = nullptr;
};
