// TString, the program's text: CP1251 bytes in a reference-counted buffer, so that copying a
// value record or handing a text along a link costs a counter increment.
//
// The rules that keep every holder's text its own:
// - Copying shares the buffer. A text sees the first size() bytes of it and nothing else.
// - A write into a text whose buffer has other holders copies the bytes first.
// - A text with a buffer of its own writes in place; appends grow the buffer by doubling.
// - An append may also go in place into a shared buffer when this text ends where the bytes
//   written so far end and the capacity allows: the other holders see only their own shorter
//   prefix, and those bytes never change. This is what lets a growing row (a memory's text
//   joined again and again with one more field) grow in linear time while the old, shorter
//   copies are still held along the links. The one thing it rules out is a terminating zero
//   right after every holder's bytes, so data() is not terminated; c_str() terminates on
//   demand and, for a holder of a shorter prefix, takes a private copy first.
// - The buffer remembers what is derived from its bytes: the number reading of AsReal, the cut
//   at the first delimiter and which byte values occur. Each memory is tagged with the length
//   it was made for, so the holders of different prefixes never mistake another's; a write
//   that changes bytes forgets every memory that covers them, and the byte values seen so far
//   stay true of every longer holder, so they are extended over appended bytes only. A sweep
//   reads the same row texts 361 times; with these, it reads each digit once, and a row that
//   grows by appends is scanned once.
//
// One thread only: the counter is a plain integer. Conversions to and from std::string exist
// for the edges (files, Qt, readable tests); inside the program texts stay TString.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class TString {
 public:
  using value_type = char;
  using size_type = size_t;
  using const_iterator = const char*;
  using iterator = char*;
  static constexpr size_t npos = static_cast<size_t>(-1);

  TString() noexcept = default;
  TString(const char* text);  // NOLINT: literals are texts
  TString(const char* text, size_t length);
  TString(size_t count, char byte);
  explicit TString(std::string_view text);
  TString(const std::string& text);  // NOLINT: the edges hand in standard strings
  // The bytes from `position` on, at most `length` of them; a front part shares the buffer.
  TString(const TString& text, size_t position, size_t length = npos);
  TString(const TString& other) noexcept : buffer_(other.buffer_), size_(other.size_) {
    if (buffer_ != nullptr) ++buffer_->Count;
  }
  TString(TString&& other) noexcept : buffer_(other.buffer_), size_(other.size_) {
    other.buffer_ = nullptr;
    other.size_ = 0;
  }
  TString& operator=(const TString& other) noexcept {
    Share(other.buffer_, other.size_);
    return *this;
  }
  TString& operator=(TString&& other) noexcept {
    if (this != &other) {
      Release(buffer_);
      buffer_ = other.buffer_;
      size_ = other.size_;
      other.buffer_ = nullptr;
      other.size_ = 0;
    }
    return *this;
  }
  TString& operator=(const char* text);
  ~TString() { Release(buffer_); }

  size_t size() const noexcept { return size_; }
  size_t length() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  size_t capacity() const noexcept;
  // Not terminated: see the class comment.
  const char* data() const noexcept { return buffer_ != nullptr ? BytesOf(buffer_) : ""; }
  const char* c_str() const;
  const char& operator[](size_t index) const noexcept { return data()[index]; }
  char front() const noexcept { return data()[0]; }
  char back() const noexcept { return data()[size_ - 1]; }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size_; }
  // Write access to the bytes in place: the text becomes the buffer's only holder and the
  // buffer forgets what it remembered.
  char* begin();
  char* end() { return begin() + size_; }
  operator std::string_view() const noexcept { return {data(), size_}; }  // NOLINT
  // A standard string copy, for the edges: files, Qt, readable tests.
  operator std::string() const { return std::string(data(), size_); }  // NOLINT

  size_t find(char byte, size_t from = 0) const noexcept;
  size_t find(std::string_view pattern, size_t from = 0) const noexcept;
  size_t rfind(char byte, size_t from = npos) const noexcept;
  TString substr(size_t position = 0, size_t length = npos) const;
  int compare(const TString& other) const noexcept;

  TString& append(const char* text, size_t length);
  TString& append(const char* text);
  TString& append(const TString& text);
  TString& append(const TString& text, size_t position, size_t length = npos);
  TString& append(size_t count, char byte);
  TString& operator+=(const TString& text) { return append(text); }
  TString& operator+=(const char* text) { return append(text); }
  TString& operator+=(char byte) { return append(1, byte); }
  void push_back(char byte) { append(1, byte); }
  void pop_back() { resize(size_ - 1); }

  TString& assign(const TString& text);
  TString& assign(const TString& text, size_t position, size_t length = npos);
  TString& assign(const char* text, size_t length);
  TString& assign(const char* text);
  TString& assign(size_t count, char byte);
  void clear() noexcept;
  // Shortening only hides the bytes past the new size; lengthening appends `byte`.
  void resize(size_t size, char byte = '\0');
  void reserve(size_t capacity);
  TString& erase(size_t position = 0, size_t length = npos);
  TString& insert(size_t position, size_t count, char byte);
  TString& insert(size_t position, const TString& text);
  TString& replace(size_t position, size_t length, const TString& text);
  TString& replace(size_t position, size_t length, const char* text, size_t count);
  void swap(TString& other) noexcept {
    Buffer* buffer = buffer_;
    buffer_ = other.buffer_;
    other.buffer_ = buffer;
    const size_t size = size_;
    size_ = other.size_;
    other.size_ = size;
  }

  // The text read as a real by AsReal's rule, read once and remembered until the text changes.
  // Whether both texts see the same bytes of the same buffer: while a text holds them, those
  // bytes cannot change, so what was read from one holds for the other.
  bool SharesBytesWith(const TString& other) const noexcept {
    return buffer_ == other.buffer_ && size_ == other.size_;
  }
  double RealReading() const {
    return buffer_ != nullptr && buffer_->RealLength == size_ ? buffer_->Real : ReadReal();
  }
  // CutToken at the first `delimiter`: the bytes before it and after it (false, the whole
  // text and an empty rest when it does not occur). The two parts are remembered, each in a
  // buffer of its own that remembers in turn, so cutting the same text again copies nothing.
  bool CutAt(char delimiter, TString& head, TString& tail) const;
  // For a builder that joined this text as head, delimiter, tail: CutAt will answer these two
  // texts themselves (and so their own remembered readings). Ignored unless the bytes agree
  // and the head holds no delimiter.
  void RememberCut(char delimiter, const TString& head, const TString& tail) const;
  // Whether any of `bytes` occurs in the text. A long text's buffer remembers the byte values
  // it has seen, so only bytes appended since the last question are read.
  bool HoldsAnyOf(std::string_view bytes) const;

  friend bool operator==(const TString& a, const TString& b) noexcept {
    return a.size_ == b.size_ && a.compare(b) == 0;
  }
  friend bool operator==(const TString& a, const char* b) noexcept {
    return std::string_view(a) == std::string_view(b);
  }
  friend std::strong_ordering operator<=>(const TString& a, const TString& b) noexcept {
    return a.compare(b) <=> 0;
  }

 private:
  struct Cut;
  struct Scan;
  // The header and the bytes share one allocation; the bytes always carry a zero at Used.
  struct Buffer {
    uint32_t Count;     // holders
    size_t Used;        // bytes written so far; every holder sees a prefix of them
    size_t Capacity;    // bytes there is room for, the terminating zero not counted
    size_t RealLength;  // the length the remembered reading belongs to, or npos
    double Real;
    Cut* Remembered;    // the cut at a delimiter, or none
    Scan* Scanned;      // the byte values met so far, or none
  };

  static Buffer* Allocate(size_t capacity);
  static char* BytesOf(Buffer* buffer) noexcept { return reinterpret_cast<char*>(buffer + 1); }
  static void Release(Buffer* buffer) noexcept {
    if (buffer != nullptr && --buffer->Count == 0) Destroy(buffer);
  }
  static void Destroy(Buffer* buffer) noexcept;
  void Share(Buffer* buffer, size_t size) noexcept {
    if (buffer != nullptr) ++buffer->Count;
    Release(buffer_);
    buffer_ = buffer;
    size_ = size;
  }
  // Room for `extra` more bytes after the text, in place when the rules above allow.
  char* PrepareAppend(size_t extra);
  void FinishWrite(size_t size) noexcept;
  // Drops the memories made for more than `kept` bytes: the bytes after them change.
  void Forget(size_t kept) const noexcept;
  void SetBytes(const char* text, size_t length);
  double ReadReal() const;
  bool CutAndRemember(char delimiter, TString& head, TString& tail) const;

  // None for an empty text that never held bytes. Mutable because c_str() may move a holder
  // of a shorter prefix to a copy of its own bytes.
  mutable Buffer* buffer_ = nullptr;
  size_t size_ = 0;
};

struct TString::Cut {
  size_t Length;  // the length of the text that was cut
  char Delimiter;
  bool Found;
  TString Head;  // both empty when the delimiter was not found
  TString Tail;
};

inline bool TString::CutAt(char delimiter, TString& head, TString& tail) const {
  const Cut* cut = buffer_ != nullptr ? buffer_->Remembered : nullptr;
  if (cut == nullptr || cut->Length != size_ || cut->Delimiter != delimiter || !cut->Found)
    return CutAndRemember(delimiter, head, tail);
  if (&head == this) {
    // Copies first: assigning to head may release this text and the cut with it.
    TString first = cut->Head;
    TString rest = cut->Tail;
    head = static_cast<TString&&>(first);
    tail = static_cast<TString&&>(rest);
    return true;
  }
  // An assignment reads the text it shares before it lets go of its own, so the last one may
  // release this text (the tail is often the text being cut).
  head = cut->Head;
  tail = cut->Tail;
  return true;
}

inline void swap(TString& a, TString& b) noexcept { a.swap(b); }

TString operator+(const TString& a, const TString& b);
TString operator+(const TString& a, const char* b);
TString operator+(const char* a, const TString& b);
TString operator+(const TString& a, char b);
TString operator+(char a, const TString& b);

std::ostream& operator<<(std::ostream& out, const TString& text);
