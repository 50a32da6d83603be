#include "flow/sticker_book.h"

#include <algorithm>
#include <string>

#include "platform/settings/settings_store.h"

namespace flow {
namespace {

constexpr const char* kCountKey = "stickercount";
constexpr const char* kSlotPrefix = "sticker";
constexpr int kTaxis = 9, kCustomers = 3, kPlaces = 7, kWeathers = 16;  // places: none and six

std::string slot_key(int slot) { return kSlotPrefix + std::to_string(slot); }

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
  // The store finds the free slot on file as it writes, so a sticker another
  // game kept meanwhile is never written over; the count goes in the same write.
  const engine::KeyList album{kSlotPrefix, kAlbumLimit, kCountKey};
  if (store.append(album, pack_sticker(s)) == engine::SettingsStore::Appended::full) return false;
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
