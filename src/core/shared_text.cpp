/*
 * Manages the buffers behind TString: allocation, growth, editing and the results a buffer
 * remembers. A change of bytes finds its place in PrepareAppend, SetBytes or replace, lets Forget
 * drop the memories it makes untrue, and ends in FinishWrite, which brings size_, Used and the
 * closing zero into step. Shortening changes only size_, so a text may end before Used;
 * PrepareAppend and c_str test for that. ReadReal, CutAndRemember and HoldsAnyOf are const yet
 * store their answers in the shared buffer.
 */
#include "core/shared_text.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <ostream>

#include "core/data.h"

// Marks which byte values occur in a prefix. There are no counts, so a value cannot be unmarked:
// the prefix can be extended, but a shorter one needs a fresh table.
struct TString::Scan {
  size_t Length = 0;    // the bytes 0..Length-1 have been looked at
  bool Seen[256] = {};  // a table, not bits: marking a byte is then a single store

  bool Has(unsigned char byte) const { return Seen[byte]; }
};

namespace {

// Growing by doubling keeps appends amortised; a first append leaves room for a number text.
constexpr size_t kFirstRoom = 23;

const char kNoBytes[1] = {'\0'};

}  // namespace

// ---- buffers -----------------------------------------------------------------------------------

TString::Buffer* TString::Allocate(size_t capacity) {
  // The extra byte is for the closing zero. Count starts at 1 for the caller, and Used stays 0
  // until FinishWrite.
  void* memory = ::operator new(sizeof(Buffer) + capacity + 1);
  auto* buffer = new (memory) Buffer{1, 0, capacity, npos, 0.0, nullptr, nullptr};
  BytesOf(buffer)[0] = '\0';
  return buffer;
}

// Called by Release when the last holder is gone. Deleting the cut releases its head and tail,
// which may destroy their buffers in turn.
void TString::Destroy(Buffer* buffer) noexcept {
  delete buffer->Remembered;
  delete buffer->Scanned;
  buffer->~Buffer();
  ::operator delete(buffer);
}

// A memory made for at most `kept` bytes stays true. A reading of 5 bytes survives an append after
// byte 5, which calls Forget(5), but not a rewrite, which calls Forget(0).
void TString::Forget(size_t kept) const noexcept {
  if (buffer_ == nullptr) return;
  if (buffer_->RealLength != npos && buffer_->RealLength > kept) buffer_->RealLength = npos;
  // The scan record stays for the next question: a text rewritten again and again (a number
  // written into the same buffer) would otherwise allocate one for every question.
  if (buffer_->Scanned != nullptr && buffer_->Scanned->Length > kept) *buffer_->Scanned = Scan{};
  Cut* cut = buffer_->Remembered;
  if (cut != nullptr && cut->Length > kept) {
    buffer_->Remembered = nullptr;
    delete cut;  // last, since its parts may be what keeps the caller's bytes alive
  }
}

void TString::FinishWrite(size_t size) noexcept {
  size_ = size;
  buffer_->Used = size;
  BytesOf(buffer_)[size] = '\0';
}

// Returns where the new bytes go but leaves size_ alone: the caller writes them and then calls
// FinishWrite. A first append of 1 byte gets room for 23; when 24 are needed, the room becomes
// max(24, 2 * 23) = 46.
char* TString::PrepareAppend(size_t extra) {
  const size_t needed = size_ + extra;
  size_t room = std::max(needed, kFirstRoom);
  if (buffer_ != nullptr) {
    if (buffer_->Count == 1) {
      Forget(size_);
      buffer_->Used = size_;
      if (needed <= buffer_->Capacity) return BytesOf(buffer_) + size_;
    } else if (size_ == buffer_->Used && needed <= buffer_->Capacity) {
      // Of two holders ending at byte 5, the first to append moves Used on; the second then finds
      // size_ != Used and gets a copy.
      return BytesOf(buffer_) + size_;  // the other holders' prefixes stay as they are
    }
    room = std::max(needed, 2 * buffer_->Capacity);
  }
  Buffer* fresh = Allocate(room);
  std::memcpy(BytesOf(fresh), data(), size_);
  // The moved bytes are the same bytes: what was seen of them still holds, so a row that
  // outgrows its buffer is not looked at again from its start.
  const Scan* seen = buffer_ != nullptr ? buffer_->Scanned : nullptr;
  // A scan of more bytes than this text shows may carry marks of bytes it does not have, so it is
  // left behind.
  if (seen != nullptr && seen->Length <= size_) fresh->Scanned = new Scan(*seen);
  Release(buffer_);
  buffer_ = fresh;
  return BytesOf(fresh) + size_;
}

void TString::SetBytes(const char* text, size_t length) {
  if (length == 0) {
    clear();
    return;
  }
  if (buffer_ != nullptr && buffer_->Count == 1 && length <= buffer_->Capacity &&
      (text + length <= BytesOf(buffer_) || text > BytesOf(buffer_) + buffer_->Capacity)) {
    Forget(0);
    std::memcpy(BytesOf(buffer_), text, length);
    FinishWrite(length);
    return;
  }
  // Also the way for source bytes inside this very buffer: they are copied before the old buffer
  // is released.
  Buffer* fresh = Allocate(length);
  std::memcpy(BytesOf(fresh), text, length);
  Release(buffer_);
  buffer_ = fresh;
  FinishWrite(length);
}

// ---- construction --------------------------------------------------------------------------

TString::TString(const char* text) { SetBytes(text, std::strlen(text)); }
TString::TString(const char* text, size_t length) { SetBytes(text, length); }
TString::TString(size_t count, char byte) { append(count, byte); }
TString::TString(std::string_view text) { SetBytes(text.data(), text.size()); }
TString::TString(const std::string& text) { SetBytes(text.data(), text.size()); }

TString::TString(const TString& text, size_t position, size_t length) {
  position = std::min(position, text.size_);
  // Clamped after position, so npos means up to the end: position 4 of a 6-byte text leaves 2
  // bytes.
  length = std::min(length, text.size_ - position);
  if (length == 0) return;
  // A text sees its buffer from the first byte on, so a part that starts later has to be copied.
  if (position == 0)
    Share(text.buffer_, length);
  else
    SetBytes(text.data() + position, length);
}

TString& TString::operator=(const char* text) { return assign(text); }


// ---- reading -------------------------------------------------------------------------------

size_t TString::capacity() const noexcept { return buffer_ != nullptr ? buffer_->Capacity : 0; }

// Const, yet it may move the text to another buffer, so a pointer taken from data() earlier may no
// longer show this text's bytes.
const char* TString::c_str() const {
  if (size_ == 0) return kNoBytes;
  if (size_ == buffer_->Used) return BytesOf(buffer_);
  // A holder of a shorter prefix: its zero would land inside someone else's bytes, so it ends
  // the buffer itself when it is the only holder and moves to a copy otherwise. Either way
  // the bytes it shows stay the same.
  if (buffer_->Count != 1) {
    Buffer* fresh = Allocate(size_);
    std::memcpy(BytesOf(fresh), data(), size_);
    Release(buffer_);
    buffer_ = fresh;
  }
  Forget(size_);
  buffer_->Used = size_;
  BytesOf(buffer_)[size_] = '\0';
  return BytesOf(buffer_);
}

// The memories are dropped here, not when the caller writes. An answer asked for after this call
// is remembered for the bytes as they are then, so call begin() again before writing more.
char* TString::begin() {
  static char none = '\0';
  if (size_ == 0) return &none;
  if (buffer_->Count == 1) {
    Forget(0);
    FinishWrite(size_);
  } else {
    SetBytes(data(), size_);  // a copy of our own
  }
  return BytesOf(buffer_);
}

size_t TString::find(char byte, size_t from) const noexcept {
  if (from >= size_) return npos;
  const void* at = std::memchr(data() + from, byte, size_ - from);
  return at == nullptr ? npos : static_cast<size_t>(static_cast<const char*>(at) - data());
}

size_t TString::find(std::string_view pattern, size_t from) const noexcept {
  return std::string_view(*this).find(pattern, from);
}

size_t TString::rfind(char byte, size_t from) const noexcept {
  return std::string_view(*this).rfind(byte, from);
}

TString TString::substr(size_t position, size_t length) const {
  return TString(*this, position, length);
}

// Bytes compare as unsigned values, so CP1251 letters from 128 up sort after ASCII, and a prefix
// sorts before the longer text.
int TString::compare(const TString& other) const noexcept {
  return std::string_view(*this).compare(std::string_view(other));
}

// ---- writing -------------------------------------------------------------------------------

TString& TString::append(const char* text, size_t length) {
  if (length == 0) return *this;
  // Bytes of our own buffer must outlive a move to a bigger one.
  Buffer* keep = nullptr;
  if (buffer_ != nullptr && text >= BytesOf(buffer_) &&
      text <= BytesOf(buffer_) + buffer_->Capacity) {
    keep = buffer_;
    // When "ab" in a 2-byte buffer is appended to itself, PrepareAppend moves to 4 bytes and
    // releases the old buffer; this count keeps it until memmove has read it. It also makes the
    // buffer look shared, so source bytes hidden past size_ are not overwritten.
    ++keep->Count;
  }
  char* at = PrepareAppend(length);
  std::memmove(at, text, length);
  FinishWrite(size_ + length);
  Release(keep);
  return *this;
}

TString& TString::append(const char* text) { return append(text, std::strlen(text)); }

TString& TString::append(const TString& text) {
  // A text that already has a buffer, perhaps from reserve, keeps it and copies the bytes in.
  if (empty() && buffer_ == nullptr) return *this = text;
  return append(text.data(), text.size_);
}

TString& TString::append(const TString& text, size_t position, size_t length) {
  position = std::min(position, text.size_);
  return append(text.data() + position, std::min(length, text.size_ - position));
}

TString& TString::append(size_t count, char byte) {
  if (count == 0) return *this;
  std::memset(PrepareAppend(count), byte, count);
  FinishWrite(size_ + count);
  return *this;
}

TString& TString::assign(const TString& text) { return *this = text; }

TString& TString::assign(const TString& text, size_t position, size_t length) {
  // The part is built before the assignment, so `text` may be this very text.
  return *this = TString(text, position, length);
}

TString& TString::assign(const char* text, size_t length) {
  SetBytes(text, length);
  return *this;
}

TString& TString::assign(const char* text) { return assign(text, std::strlen(text)); }

TString& TString::assign(size_t count, char byte) {
  clear();
  return append(count, byte);
}

void TString::clear() noexcept {
  if (buffer_ != nullptr && buffer_->Count == 1) {
    // Used and the memories still describe the old bytes; the next write drops what no longer
    // holds.
    size_ = 0;  // the buffer stays for the next text
    return;
  }
  Release(buffer_);
  buffer_ = nullptr;
  size_ = 0;
}

void TString::resize(size_t size, char byte) {
  if (size <= size_)
    size_ = size;
  else
    append(size - size_, byte);
}

void TString::reserve(size_t capacity) {
  // A shared buffer with enough room is not accepted for a capacity above size_: the text gets its
  // own.
  if (capacity <= size_ || (buffer_ != nullptr && buffer_->Count == 1 &&
                            capacity <= buffer_->Capacity))
    return;
  Buffer* fresh = Allocate(capacity);
  std::memcpy(BytesOf(fresh), data(), size_);
  Release(buffer_);
  buffer_ = fresh;
  FinishWrite(size_);
}

TString& TString::erase(size_t position, size_t length) {
  position = std::min(position, size_);
  length = std::min(length, size_ - position);
  if (position + length == size_) {
    resize(position);
    return *this;
  }
  return replace(position, length, kNoBytes, 0);
}

TString& TString::insert(size_t position, size_t count, char byte) {
  return replace(position, 0, TString(count, byte));
}

TString& TString::insert(size_t position, const TString& text) {
  return replace(position, 0, text);
}

TString& TString::replace(size_t position, size_t length, const TString& text) {
  return replace(position, length, text.data(), text.size_);
}

TString& TString::replace(size_t position, size_t length, const char* text, size_t count) {
  position = std::min(position, size_);
  length = std::min(length, size_ - position);
  // Replacing 3 bytes at 2 of "abcdef" by "XY" gives size 6 - 3 + 2 = 5 and after = 1: the f moves
  // from 5 to 4, leaving "abXYf".
  const size_t size = size_ - length + count;
  const size_t after = size_ - position - length;
  // Moving the tail could overwrite a source in this buffer, so such a replacement is built in a
  // new one.
  const bool inside = buffer_ != nullptr && text + count > BytesOf(buffer_) &&
                      text <= BytesOf(buffer_) + buffer_->Capacity;
  if (buffer_ != nullptr && buffer_->Count == 1 && size <= buffer_->Capacity && !inside) {
    Forget(position);
    char* bytes = BytesOf(buffer_);
    // The tail moves first, since the new bytes may cover its old place.
    std::memmove(bytes + position + count, bytes + position + length, after);
    std::memcpy(bytes + position, text, count);
    FinishWrite(size);
    return *this;
  }
  if (size == 0) {
    clear();
    return *this;
  }
  Buffer* fresh = Allocate(size);
  char* bytes = BytesOf(fresh);
  std::memcpy(bytes, data(), position);
  std::memcpy(bytes + position, text, count);
  std::memcpy(bytes + position + count, data() + position + length, after);
  Release(buffer_);
  buffer_ = fresh;
  FinishWrite(size);
  return *this;
}

// ---- what a text remembers -----------------------------------------------------------------

double TString::ReadReal() const {
  if (buffer_ == nullptr) return TextToReal(kNoBytes, 0);
  const double value = TextToReal(data(), size_);
  buffer_->Real = value;
  // RealReading compares this length with size_, so a holder of another prefix does not take the
  // value for its own.
  buffer_->RealLength = size_;
  return value;
}

// CutAt comes here when it finds no matching cut, and is called again once one is stored; that
// call matches and does not come back. A delimiter that does not occur is remembered too, which
// saves the next search.
bool TString::CutAndRemember(char delimiter, TString& head, TString& tail) const {
  const Cut* cut = buffer_ != nullptr ? buffer_->Remembered : nullptr;
  if (cut == nullptr || cut->Length != size_ || cut->Delimiter != delimiter) {
    if (buffer_ == nullptr) {
      head.clear();
      tail.clear();
      return false;
    }
    const size_t at = find(delimiter);
    auto* fresh = new Cut{size_, delimiter, at != npos, TString(), TString()};
    if (fresh->Found) {
      // Built from raw bytes, because a head sharing this buffer would make the buffer hold itself
      // through its cut, and Count would never reach 0. For "12;7" at ';', at is 2, the head is
      // "12" and the tail the 4 - 2 - 1 = 1 byte "7".
      fresh->Head = TString(data(), at);
      fresh->Tail = TString(data() + at + 1, size_ - at - 1);
    }
    delete buffer_->Remembered;
    buffer_->Remembered = fresh;
    cut = fresh;
  }
  if (cut->Found) return CutAt(delimiter, head, tail);
  const TString whole = *this;  // head or tail may be this very text
  tail.clear();
  head = whole;
  return false;
}

void TString::RememberCut(char delimiter, const TString& head, const TString& tail) const {
  // A part in this same buffer would keep the buffer alive through its own cut.
  if (buffer_ == nullptr || head.buffer_ == buffer_ || tail.buffer_ == buffer_) return;
  // The lengths must agree before bytes[head.size_] is read. A delimiter within head would mean
  // that the first cut lies earlier.
  if (head.size_ + 1 + tail.size_ != size_ || head.find(delimiter) != npos) return;
  const std::string_view bytes(*this);
  if (bytes[head.size_] != delimiter || bytes.substr(0, head.size_) != std::string_view(head) ||
      bytes.substr(head.size_ + 1) != std::string_view(tail))
    return;
  auto* cut = new Cut{size_, delimiter, true, head, tail};
  delete buffer_->Remembered;
  buffer_->Remembered = cut;
}

bool TString::HoldsAnyOf(std::string_view bytes) const {
  if (size_ == 0) return false;
  const std::string_view text(*this);
  // A short text, such as a number, is read where it stands: remembering would cost more.
  constexpr size_t kWorthRemembering = 64;
  if (size_ <= kWorthRemembering) {
    return std::any_of(bytes.begin(), bytes.end(), [&text](char byte) {
      return std::memchr(text.data(), byte, text.size()) != nullptr;
    });
  }
  Scan*& scan = buffer_->Scanned;
  if (scan == nullptr)
    scan = new Scan;
  else if (scan->Length > size_)
    *scan = Scan{};  // made for a longer holder: start again for this one
  if (scan->Length < size_) {
    // With 100 bytes scanned, a text of 120 reads only bytes 100 to 119. Unsigned, because CP1251
    // bytes from 128 up could otherwise give a negative index. This `bytes` hides the parameter,
    // which any_of uses again below.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    bool* seen = scan->Seen;
    for (size_t i = scan->Length; i < size_; ++i) seen[bytes[i]] = true;
    scan->Length = size_;
  }
  return std::any_of(bytes.begin(), bytes.end(),
                     [scan](char byte) { return scan->Has(static_cast<unsigned char>(byte)); });
}

// ---- joining -------------------------------------------------------------------------------

namespace {

// Reserving the sum first lets both appends write in place, so a join allocates at most once.
TString Joined(std::string_view a, std::string_view b) {
  TString text;
  text.reserve(a.size() + b.size());
  text.append(a.data(), a.size());
  text.append(b.data(), b.size());
  return text;
}

}  // namespace

TString operator+(const TString& a, const TString& b) { return Joined(a, b); }
TString operator+(const TString& a, const char* b) { return Joined(a, b); }
TString operator+(const char* a, const TString& b) { return Joined(a, b); }
TString operator+(const TString& a, char b) { return Joined(a, std::string_view(&b, 1)); }
TString operator+(char a, const TString& b) { return Joined(std::string_view(&a, 1), b); }

std::ostream& operator<<(std::ostream& out, const TString& text) {
  // Written by length, so zero bytes within the text go out too.
  return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
