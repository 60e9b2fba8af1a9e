// The byte form of the save file: a writer that builds it in memory, and the one checked reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// Far above anything a game reaches, and far enough below the int32 limits that the game's
// arithmetic on a loaded value cannot overflow.
constexpr int32_t SAVE_MAX_QUANTITY = 1 << 24;

// Little-endian int32 and single bytes, appended to a string.
class SAVE_WRITER
{
  public:
    void int32(int32_t value);
    void byte(uint8_t value) { myBytes.push_back(char(value)); }
    void flag32(bool value) { int32(value ? 1 : 0); }
    void flagByte(bool value) { byte(value ? 1 : 0); }
    void bytes(const uint8_t *data, size_t n) { myBytes.append((const char *)data, n); }

    const std::string &data() const { return myBytes; }
    size_t size() const { return myBytes.size(); }
    // Room for about this many bytes, so that a save grows its string once.
    void reserve(size_t bytes) { myBytes.reserve(bytes); }
    // The bytes written, leaving the writer empty.
    std::string take() { return std::move(myBytes); }

  private:
    std::string myBytes;
};

// Reads a save file's bytes and trusts none of them. The first check that fails marks the file
// damaged with its reason; every read after that gives 0, so a loader can run on to its next
// check without reading past the end.
class SAVE_READER
{
  public:
    SAVE_READER(const uint8_t *data, size_t size) : myData(data), mySize(size) {}
    explicit SAVE_READER(const std::string &bytes)
        : SAVE_READER((const uint8_t *)bytes.data(), bytes.size())
    {
    }

    bool ok() const { return !myWhy; }
    // Null while the file is sound.
    const char *why() const { return myWhy; }
    size_t remaining() const { return mySize - myAt; }
    // Marks the file damaged (the first reason is kept); always false.
    bool fail(const char *why);

    int32_t int32();
    uint8_t byte();
    // Any non-zero value is true.
    bool flag32() { return int32() != 0; }
    bool flagByte() { return byte() != 0; }
    void bytes(uint8_t *out, size_t n);
    // An int32 in lo..hi, else what is named is damaged (and 0 is given).
    int32_t range(int32_t lo, int32_t hi, const char *what);
    // A count of records of at least minBytes each, all of which must fit in what remains.
    int32_t count(size_t minBytes, const char *what);

  private:
    bool take(size_t n);

    const uint8_t *myData;
    size_t mySize;
    size_t myAt = 0;
    const char *myWhy = nullptr;
};
