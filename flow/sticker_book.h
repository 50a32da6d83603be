#pragma once
// The stickers the child earned, one integer key each in the settings store:
// "sticker0", "sticker1", ... in the order they were earned, and
// "stickercount", where the next one goes. A slot holds a sticker packed in
// one small number (0: empty), so a store without these keys is an empty album.

#include <optional>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace flow {

struct Sticker {
  int taxi = 0;      // 0-8
  int customer = 0;  // 0-2
  int place = -1;    // 0-5, -1 none
  int weather = 0;   // 0 sunny (every sticker kept before), 1 rain, 2 snow, 3 evening
  bool operator==(const Sticker&) const = default;
};

inline constexpr int kStickersPerPage = 8;
inline constexpr int kAlbumPages = 30;
inline constexpr int kAlbumLimit = kStickersPerPage * kAlbumPages;  // a full album keeps what it has

int pack_sticker(const Sticker& s);
std::optional<Sticker> unpack_sticker(int value);

// Puts the sticker into the first free slot on file and saves; false when the album is full.
bool add_sticker(engine::SettingsStore& store, const Sticker& s);
// Every sticker kept, the newest first.
std::vector<Sticker> stickers_newest_first(engine::SettingsStore& store);

}  // namespace flow
