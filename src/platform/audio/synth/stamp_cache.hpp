#pragma once

#include <map>
#include <vector>

namespace updraft::synth {

// A piece of music repeats the same few sounds hundreds of times, so each is rendered once,
// under a key of the caller's choosing, and stamped wherever it plays.
class StampCache {
 public:
  template <typename Make>
  const std::vector<float>& Get(int key, Make make) {
    auto found = sounds.find(key);
    if (found == sounds.end()) found = sounds.emplace(key, make()).first;
    return found->second;
  }

 private:
  std::map<int, std::vector<float>> sounds;
};

}  // namespace updraft::synth
