// The lines of a text given piece by piece, as far-field files and element lists are read: a
// line ends at LF, at CR LF, or at a CR before anything else; a UTF-8 byte-order mark at the
// start is dropped. What is kept between pieces is the unfinished line, never the whole text;
// a line beyond the longest allowed stops the reading.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

class TextLines {
 public:
  explicit TextLines(size_t longest) : longest_(longest) {}

  // line(text, number) for each complete line, number from 1; false once a line was too long
  // or `line` answered false.
  template <class Sink>
  bool Feed(std::string_view piece, Sink&& line) {
    if (stopped_) return false;
    carry_.append(piece);
    return Split(false, line);
  }
  template <class Sink>
  bool Finish(Sink&& line) {
    if (stopped_) return false;
    return Split(true, line);
  }

  bool TooLong() const { return too_long_; }
  // The number of the last line given (or of the line too long).
  int LineNumber() const { return number_; }
  // The start of the line too long.
  std::string_view LongLineStart() const { return long_start_; }

 private:
  template <class Sink>
  bool Split(bool last, Sink& line) {
    size_t start = 0;
    if (!bom_checked_ && (carry_.size() >= 3 || last)) {
      bom_checked_ = true;
      if (carry_.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    }
    if (!bom_checked_) return true;
    size_t at = std::max(scanned_, start);
    while (at < carry_.size()) {
      const size_t end = carry_.find_first_of("\r\n", at);
      if (end == std::string::npos) {
        at = carry_.size();
        break;
      }
      size_t next = end + 1;
      if (carry_[end] == '\r') {
        if (next == carry_.size() && !last) {  // an LF may come in the next piece
          at = end;
          break;
        }
        if (next < carry_.size() && carry_[next] == '\n') ++next;
      }
      if (!Give(std::string_view(carry_).substr(start, end - start), line)) return false;
      start = at = next;
    }
    if (last && start < carry_.size()) {
      if (!Give(std::string_view(carry_).substr(start), line)) return false;
      start = carry_.size();
    }
    carry_.erase(0, start);
    scanned_ = at - start;
    if (carry_.size() > longest_) {
      ++number_;
      return Stop(true);
    }
    return true;
  }

  template <class Sink>
  bool Give(std::string_view text, Sink& line) {
    ++number_;
    if (text.size() > longest_) return Stop(true, text);
    if (!line(text, number_)) return Stop(false);
    return true;
  }

  bool Stop(bool too_long, std::string_view text = {}) {
    stopped_ = true;
    too_long_ = too_long;
    if (too_long) long_start_ = std::string(text.empty() ? std::string_view(carry_) : text).substr(0, longest_);
    carry_.clear();
    return false;
  }

  size_t longest_;
  std::string carry_;
  size_t scanned_ = 0;  // bytes of carry_ already searched for a line end
  int number_ = 0;
  bool bom_checked_ = false;
  bool stopped_ = false;
  bool too_long_ = false;
  std::string long_start_;
};
