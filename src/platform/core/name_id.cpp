#include "platform/core/name_id.hpp"

#include <deque>
#include <string>
#include <unordered_map>

namespace updraft {
namespace {

struct NameTable {
  std::deque<std::string> names{std::string()};
  std::unordered_map<std::string_view, std::uint32_t> ids;
};

NameTable& Table() {
  static NameTable table;
  return table;
}

}  // namespace

NameId::NameId(std::string_view name) {
  if (name.empty()) return;
  NameTable& t = Table();
  if (auto it = t.ids.find(name); it != t.ids.end()) {
    id = it->second;
    return;
  }
  t.names.emplace_back(name);
  id = static_cast<std::uint32_t>(t.names.size() - 1);
  t.ids.emplace(t.names.back(), id);
}

std::string_view NameId::View() const { return Table().names[id]; }

}  // namespace updraft
