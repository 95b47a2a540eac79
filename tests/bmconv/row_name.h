#pragma once
// Row names of table tests, written as sentences and turned into test names.

#include <cctype>
#include <string>

inline std::string sentenceRowName(const std::string& sentence) {
    std::string name;
    for (char c : sentence) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

#define SENTENCE_ROW_NAMES [](const auto& row) { return sentenceRowName(row.param.name); }
