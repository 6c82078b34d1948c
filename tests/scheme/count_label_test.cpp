// The count label shows its whole phrase, measured with the font the running program uses.
#include <QFontMetrics>
#include <QLabel>

#include "elements/strings.h"
#include "scheme/program_fixture.h"

namespace {

// Each phrase arrives here through the converter's Converted link, and the loop measures it as
// soon as the event returns, so the newest text overwrites the last.
struct Captured {
  TString text;
  void Take(TData& data, uint16_t) { text = AsString(data); }
};

TEST_F(ProgramTest, EveryCountUpTo9999FitsTheCountLabel) {
  const QLabel* label = Find<QLabel>("countLabel");
  const QFontMetrics metrics(label->font());
  // The contents rectangle leaves out the label's frame and margins, so this is the width left for
  // text.
  const int room = label->contentsRect().width();
  THIConvertor converter;  // as the control panel sets it
  converter.FormOne = Cp1251FromUtf8(" антенна");
  converter.FormFew = Cp1251FromUtf8(" антенны");
  converter.FormMany = Cp1251FromUtf8(" антенн");
  Captured phrase;
  converter.Converted = MakeLink<&Captured::Take>(0, &phrase);
  int widest = 0;
  TString widest_phrase;
  // Digits and word forms differ in width, so the highest count need not give the widest phrase
  // and every count is measured.
  for (int32_t count = 0; count <= 9999; ++count) {
    TData value = MakeInteger(count);
    FireEvent(MakeLink<&THIConvertor::Convert>(0, &converter), value);
    const int width = metrics.horizontalAdvance(ToQString(phrase.text));
    if (width > widest) {
      widest = width;
      widest_phrase = phrase.text;
    }
  }
  EXPECT_LE(widest, room) << Utf8FromCp1251(widest_phrase) << " in "
                          << label->font().family().toStdString();
  // The running program's own caption for its three starting antennas is compared too, with both
  // spaces.
  EXPECT_EQ(Utf8FromCp1251(CountCaption()), "3  антенны");
}

}  // namespace
