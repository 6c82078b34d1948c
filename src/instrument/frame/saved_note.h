// What a note says of a file written: its name, its size and what it holds, and the folder it
// went into, so a save never passes without a word and never asks a question.
#pragma once

#include <QString>
#include <string>

// "1 антенна", "3 антенны", "5 антенн": a count with the word's Russian form for it.
QString CountText(long long count, const char* one, const char* few, const char* many);

// `holds` says what is in it ("3 антенны", "360 направлений × 3 антенны"); may be empty.
QString SavedNote(const std::string& path_utf8, const QString& holds);
