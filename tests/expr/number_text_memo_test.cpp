#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "expr/number_text_memo.h"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// More texts than the memo has slots, read twice in two orders: every answer must be the
// exact reading, whatever was remembered or evicted before it.
TEST(NumberTextMemo, AlwaysAnswersTheExactReading) {
  std::mt19937 random(7);
  std::vector<std::string> texts = {"0", "-0", "1e3", ".5", "1.2.3", "abc", "-0.6666",
                                    std::string(23, '9'), std::string(24, '9'), "12345678",
                                    "123456789", "-0.707106781186548"};
  const char alphabet[] = "0123456789.-eE+x";
  for (int i = 0; i < 10000; ++i) {
    std::string text(1 + random() % 26, ' ');
    for (char& c : text) c = alphabet[random() % (sizeof alphabet - 1)];
    texts.push_back(text);
  }
  NumberTextMemo memo;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& text : texts)
      ASSERT_TRUE(SameBits(memo.Read(text), TextToReal(text.data(), text.size()))) << text;
    std::shuffle(texts.begin(), texts.end(), random);
  }
}

}  // namespace
