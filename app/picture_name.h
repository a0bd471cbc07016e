// Picture names made from a family pattern and the numbers of one member,
// as the games' tables write them:
//
//   pictureName("Christmas_BDV_Use_%d_%d.png", object, look)
#pragma once

#include <cstdio>
#include <string>

template <class... Numbers>
std::string pictureName(const char* pattern, Numbers... numbers) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, numbers...);
  return text;
}
