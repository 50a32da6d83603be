#include "flow/sticker_book.h"

#include <algorithm>
#include <string>

#include "platform/settings/settings_store.h"

namespace flow {
namespace {

constexpr const char* kCountKey = "stickercount";
constexpr int kTaxis = 9, kCustomers = 3, kPlaces = 7, kWeathers = 16;  // places: none and six

std::string slot_key(int slot) { return "sticker" + std::to_string(slot); }

}  // namespace

int pack_sticker(const Sticker& s) {
  const int place = s.place + 1;
  return 1 + s.taxi + kTaxis * (s.customer + kCustomers * (place + kPlaces * s.weather));
}

std::optional<Sticker> unpack_sticker(int value) {
  if (value < 1 || value > kTaxis * kCustomers * kPlaces * kWeathers) return std::nullopt;
  int v = value - 1;
  Sticker s;
  s.taxi = v % kTaxis;
  v /= kTaxis;
  s.customer = v % kCustomers;
  v /= kCustomers;
  s.place = v % kPlaces - 1;
  s.weather = v / kPlaces;
  return s;
}

bool add_sticker(engine::SettingsStore& store, const Sticker& s) {
  // The count is only where to start looking: a kill between the slot's write
  // and the count's leaves the slot filled, and the next sticker goes after it.
  int slot = std::max(0, store.get_int(kCountKey));
  while (slot < kAlbumLimit && store.get_int(slot_key(slot)) != 0) ++slot;
  if (slot >= kAlbumLimit) return false;
  store.set_int(slot_key(slot), pack_sticker(s));
  store.set_int(kCountKey, slot + 1);
  store.save();
  return true;
}

std::vector<Sticker> stickers_newest_first(engine::SettingsStore& store) {
  std::vector<Sticker> out;
  for (int slot = kAlbumLimit - 1; slot >= 0; --slot) {
    if (auto s = unpack_sticker(store.get_int(slot_key(slot)))) out.push_back(*s);
  }
  return out;
}

}  // namespace flow
