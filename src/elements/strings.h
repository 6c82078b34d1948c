// String elements: splitting rows into fields, joining, filling templates, plural phrases.
#pragma once

#include <cstdint>
#include <vector>

#include "core/links.h"

// The splitters' cut: unlike TakeToken, a source without the delimiter is used up whole.
void CutToken(TString& source, char delimiter, TString& token);

// ---- THIMultiStrPart: cuts a text and keeps the parts for pulling ----------------------------

// What decides how the splitter cuts, as one value (its column form keeps a copy); the
// number of parts is the store's size.
struct TPartSettings {
  TString Delimiter;  // only the first byte counts
  int32_t SkipCount = 0;

  bool operator==(const TPartSettings&) const = default;
};

class THIMultiStrPart : public TPartSettings {
 public:
  const TPartSettings& Settings() const { return *this; }

  TLinkRec Text;
  TLinkRec NoDelimiter;
  TLinkRec PartsReady;

  void SetCount(uint16_t count);
  uint16_t Count() const { return static_cast<uint16_t>(parts_.size()); }

  void Split(TData& data);
  void Part(TData& data, uint16_t index);  // index Count and beyond answer nothing

 private:
  friend class TPartColumns;

  void ClearParts();

  std::vector<TString> parts_;
  TString text_;
  TString dropped_;
};

// ---- THIMultiStrData: cuts a text and fires the parts ----------------------------------------

class THIMultiStrData {
 public:
  TString Delimiter;  // only the first byte counts
  int32_t SkipCount = 0;

  TLinkRec Text;
  std::vector<TLinkRec> Part;

  void SetCount(uint8_t count);
  uint8_t Count() const { return static_cast<uint8_t>(Part.size()); }

  void Split(TData& data);

 private:
  TString text_;
  TString token_;
};

// ---- THIStrCatDelim: First, Separator, Second ------------------------------------------------

class THIStrCatDelim {
 public:
  TString SeparatorDefault;
  TString FirstDefault;
  TString SecondDefault;

  TLinkRec Separator;
  TLinkRec First;
  TLinkRec Second;
  TLinkRec Joined;

  void Join(TData& data);

 private:
  TString result_;
};

// ---- THIFormatStr: fills the markers %1..%Count of a template --------------------------------

class THIFormatStr {
 public:
  TString Template;

  // Arg[n] serves the marker "%n"; Arg[0] exists only so that the numbers match.
  std::vector<TLinkRec> Arg = std::vector<TLinkRec>(1);
  TLinkRec Formatted;

  void SetCount(int32_t count);
  int32_t Count() const { return static_cast<int32_t>(Arg.size()) - 1; }

  void Format(TData& data);

 private:
  friend class TFormatColumns;

  // The template read once for the one-pass filling: runs of its own bytes and the markers
  // between them, as the filling meets them.
  struct Piece {
    size_t Number;  // the marker's number; 0 for bytes of the template
    size_t From;    // the bytes Template[From, From + Length)
    size_t Length;
  };
  struct ParsedTemplate {
    TString Text;             // the template these pieces were read from
    size_t Count = 0;         // the number of markers it was read for
    bool Plain = false;       // holds no fence or slot byte
    size_t Opening = 0;       // the marker whose value becomes the result's buffer, or 0
    std::vector<Piece> Rest;  // what follows it
  };

  const ParsedTemplate& Parsed(size_t count);
  void FillInOnePass(const ParsedTemplate& parsed);
  void FillByReplacing(size_t count);
  bool UsedAgain(size_t number, size_t from, size_t count) const;

  ParsedTemplate parsed_;
  TString text_;
  std::vector<TString> arguments_;  // kept between calls so that their buffers are reused
  TString fenced_;
};

// ---- THIConvertor: a number followed by the right plural word --------------------------------

class THIConvertor {
 public:
  static constexpr uint8_t mode_plural = 16;

  uint8_t Mode = mode_plural;
  TString FormOne;   // 1, 21, 31... but not 11
  TString FormFew;   // 2-4, 22-24... but not 12-14; any number with a fraction
  TString FormMany;  // everything else

  TLinkRec Input;
  TLinkRec Converted;

  void Convert(TData& data);

 private:
  const TString& ChooseForm(const TString& number, bool fraction) const;
};
