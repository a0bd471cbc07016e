// Reads the parental gate's question as a grown-up does, for tests in process
// and on the real program alike.
//
//   sumInWords("What is twenty-three plus forty-one?");   // 64
#pragma once

#include <map>
#include <sstream>
#include <string>

// "What is twenty-three plus forty-one?" -> 64; -1 when the words are not a sum.
inline int sumInWords(const std::string& question) {
  static const std::map<std::string, int> kWords = {
      {"one", 1},      {"two", 2},        {"three", 3},     {"four", 4},      {"five", 5},
      {"six", 6},      {"seven", 7},      {"eight", 8},     {"nine", 9},      {"ten", 10},
      {"eleven", 11},  {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14}, {"fifteen", 15},
      {"sixteen", 16}, {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19}, {"twenty", 20},
      {"thirty", 30},  {"forty", 40}};
  const std::string head = "What is ", tail = "?";
  if (question.rfind(head, 0) != 0 || !question.ends_with(tail)) return -1;
  std::istringstream words(question.substr(head.size(), question.size() - head.size() - 1));
  std::string a, plus, b, rest;
  if (!(words >> a >> plus >> b) || plus != "plus" || (words >> rest)) return -1;
  int sum = 0;
  for (std::string number : {a, b}) {
    std::istringstream parts(number);
    for (std::string part; std::getline(parts, part, '-');) {
      const auto it = kWords.find(part);
      if (it == kWords.end()) return -1;
      sum += it->second;
    }
  }
  return sum;
}
