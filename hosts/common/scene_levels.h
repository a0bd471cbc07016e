// Which --level a --scene takes: the scenes whose way has a pick (the
// hidden-object level, the card picture) take 1 to their number of picks,
// the others none.
//
//   if (std::string problem = sceneLevelProblem(options.scene, options.level); !problem.empty())
//     fail(problem, 2);
#pragma once

#include <string>

// "" when `level` suits the known `scene` (0: none given), otherwise what
// is wrong and what is allowed.
std::string sceneLevelProblem(const std::string& scene, int level);
