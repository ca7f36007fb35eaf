// Map libraries, through to drawing their maps and icons.
//
// The input has the choices, and then either the file as it is, or a piece for each chunk: its tag and its body. Those
// get their sizes, and are deflated and enciphered, here, so that a mutation is not stopped by any of the three.
#include "fuzz/support/target.h"
#include "fuzz/support/views.h"
#include "support/map_library_writer.h"

namespace pelorus::test {
namespace {

constexpr std::string_view kKey = "secret";
constexpr size_t kTagSize = 4;
// Of each kind; more would only be slower.
constexpr int32_t kMostEntries = 2;

// Builds a library from the pieces that are left in the input. The cipher is set before the first
// chunk is added.
std::string PackChunks(Input& input, int32_t cipher) {
  MapLibraryWriter writer;
  writer.Encipher(cipher, kKey);
  while (input.HasPiece()) {
    const std::string_view piece = input.Piece();
    // Too short for a tag, and taking the body from it would throw.
    if (piece.size() < kTagSize) continue;
    const std::string_view tag = piece.substr(0, kTagSize), body = piece.substr(kTagSize);
    writer.AddChunk(tag, tag == "PICD" ? Deflate(body) : body);
  }
  return writer.Bytes();
}

// Returns whether it showed.
bool DrawMap(const ViewerInWindow& viewer, PelorusMap* map, Input& input) {
  const Owned active{Viewer_ActiveMapData(viewer, Widen(Get(Map_GetName, map)).c_str()), Map_Delete};
  const Owned size{Map_GetSize(map), Point_Delete};
  // An earlier map's views may have left another zoom and rotation behind, and the point below is
  // to be converted without them.
  Set(Viewer_SetZoom, viewer, 1);
  Set(Viewer_SetRotation, viewer, 0);
  // Picks the middle, the origin or the far corner: for a size of 8 these are 4, 0 and 8.
  const int32_t halves = input.OneOf({1, 0, 2});
  const Owned point = PointAt(Point_GetX(size) / 2 * halves, Point_GetY(size) / 2 * halves);
  // Where the calibration gives no position for the point, the viewer stays where it was.
  if (const Owned centre{Viewer_Point2Position(viewer, point), Position_Delete}; centre.get()) {
    Viewer_SetPosition(viewer, centre);
  }
  bool shown = false;
  for (int view = 0; view < 2; ++view) {  // The second takes over tiles from the first.
    ChooseView(viewer, input);
    // The |= still draws the second view when the first has shown something, which || would skip.
    shown |= ShowsSomething(viewer);
  }
  // The opposite conversion, from a position to a point. Only the call matters, so the result is
  // deleted at once.
  Point_Delete(Viewer_Position2Point(viewer, PositionAt(51, 7)));
  return shown;
}

// Returns whether the icon changed the picture. The getters run first, so that they are reached
// even when no icon can be made from the data.
bool DrawIcon(const ViewerInWindow& viewer, PelorusIconData* data, Input& input) {
  Get(IconData_GetDescription, data);
  Point_Delete(IconData_GetSize(data));
  const Owned icon{Viewer_NewIcon(viewer, Widen(Get(IconData_GetName, data)).c_str()), Icon_Delete};
  Brush_Delete(IconData_GetBackground(data));
  if (!icon.get()) return false;
  const Owned centre{Viewer_GetPosition(viewer), Position_Delete};
  // The middle of the view, where the icon can be seen whichever map is open.
  Icon_SetPosition(icon, centre);
  Set(Icon_SetZoom, icon, input.OneOf({1.0, 0.1, 0.6, 2.5}));
  // Goes from 0 to 382.5, and so past a full turn.
  Set(Icon_SetRotation, icon, input.Byte() * 1.5);
  const Picture before = viewer.Paint();
  const bool shown = viewer.Show() != before;
  // Asks what lies at the icon's own position, and deletes the handle that comes back.
  if (int32_t type = 0; centre.get())
    Icon_Delete(static_cast<PelorusIcon*>(Viewer_GetByPosition(viewer, centre, nullptr, 0, &type)));
  return shown;
}

// ---- Seeds ----

// The choices that follow those of the form and the cipher: two views of a map, and a turned icon.
const std::string kViewChoices{0, 0, 0, 0, 0, 4, 20, 9, 3, 3, 30};

void AddPicturePieces(const SourcePicture& picture, std::vector<std::string>& pieces) {
  // The writer packs these two chunks only as part of a file.
  constexpr size_t kChunkHeaderSize = 8;
  // What an empty writer produces is the start of any file, so cutting off that length leaves just
  // the two chunks.
  const std::string chunks =
      MapLibraryWriter{}.AddPictureHeader(picture).Bytes().substr(MapLibraryWriter{}.Bytes().size());
  // A chunk is its tag, its size and its body, and the size counts the body alone. Reading one
  // byte of it is enough while the first body is short. With a body of 20 bytes the second chunk
  // starts at 28, and its own body at 36.
  const size_t second = kChunkHeaderSize + static_cast<size_t>(chunks[kTagSize]);
  pieces.push_back("PICH" + chunks.substr(kChunkHeaderSize, second - kChunkHeaderSize));
  pieces.push_back("PICP" + chunks.substr(second + kChunkHeaderSize));
}

// Makes an input of the second form, whose chunks PackChunks puts together. The first piece holds
// the choices in the order in which TryInput reads them: the form, the cipher, then those of the
// views. The chunks keep their order, each header before its tiles.
std::string InPieces(const MapEntry& map, const IconEntry& icon, char cipher) {
  std::vector<std::string> pieces{std::string{0, cipher} + kViewChoices, "MAPH" + MapRecord(map)};
  AddPicturePieces(map.picture, pieces);
  // Two columns by two rows, in the order (0,0), (1,0), (0,1), (1,1). The pictures in MakeSeeds
  // are sized for this: 13 by 7 in tiles of 8 by 4 needs just these four.
  for (int32_t tile = 0; tile < 4; ++tile) pieces.push_back("PICD" + TilePixels(map, tile % 2, tile / 2));
  pieces.push_back((icon.description ? "ICO2" : "ICOH") + IconRecord(icon));
  AddPicturePieces(icon.picture, pieces);
  // The icon's picture of 32 by 2 is a single tile.
  pieces.push_back("PICD" + TilePixels({.tile_width = 32, .tile_height = 2, .picture = icon.picture}, 0, 0));
  return JoinPieces(pieces);
}

// Makes an input of the first form, a finished file. The entries are copies, because only this
// form gets metadata.
std::string AsFile(MapEntry map, IconEntry icon, char cipher) {
  map.metadata = {{"Name", "a longer name"}, {"Note", ""}};
  icon.metadata = {{"Key", "value"}};
  return JoinPieces(
      {std::string{1, cipher} + kViewChoices,
       MapLibraryWriter{}.Encipher(cipher, kKey).AddMap(map).AddIcon(icon).AddChunk("XTRA", "?").Bytes()});
}

// One for each way to calibrate.
std::vector<MapEntry> Calibrations() {
  // In degrees, 0.12 and 0.9 radians are about 6.9 and 51.6, close to the position that DrawMap
  // converts to a point.
  constexpr std::array<double, 6> kRadians{0.12, 0.9, 1e-4, 0, 0, -1e-4}, kMetres{4e5, 56e5, 10, 1, 1, -10};
  constexpr std::array<double, 9> kDatum{6377397.155, 0.00667437, 598, 73, 418, 0.2, 0.04, -2.4, 6.7e-6};
  // Fields that an entry does not name keep the defaults of MapEntry.
  return {
      {.datum = PELORUS_DATUM_WGS84, .affine = kRadians},
      {.grid = PELORUS_GRID_UTM_NORTH, .zone = "32", .affine = kMetres},
      {.minor = 1, .datum = PELORUS_DATUM_ED50, .affine = kRadians, .polar = {8, 900, 0.12, 1.57, 0.8, -1500}},
      {.major = 2, .affine = kRadians, .custom_kind = 1, .custom_datum = kDatum},
      {.major = 2,
       .affine = kMetres,
       .custom_kind = 2,
       .algorithm = PELORUS_ALGORITHM_LAMBERT,
       .custom_grid = {4e5, 56e5, 7, 51, 1, 49, 53},
       .custom_datum = kDatum},
      {.major = 2, .grid = PELORUS_GRID_BRITISH, .affine = {4e5, 3e5, 5, 0, 0, -5}},
  };
}

}  // namespace

// Returns true only when the library opened and both a map and an icon could be seen, so a seed
// needs one of each.
bool TryInput(std::string_view bytes) {
  Input input{bytes};
  const bool as_file = input.Flag();
  const int32_t cipher = input.OneOf({0, 1, 2});
  // Only the chosen branch takes from the input. What PackChunks leaves unread is nothing, as it
  // goes on to the last piece.
  WriteWholeFile(InputFolder() / "maps.lib", as_file ? std::string{input.Piece()} : PackChunks(input, cipher));

  const ViewerInWindow viewer{kViewWidth, kViewHeight};
  // The key is the one that PackChunks enciphers with. The widened text lives until the call is
  // over.
  viewer.Open(InputFolder() / "maps.lib", cipher != 0 ? Widen(kKey).c_str() : nullptr);
  const bool opened = ErrorOf(viewer.get()).empty();
  const Owned library{Viewer_GetMapLib(viewer), MapLib_Delete};
  bool map_shown = false, icon_shown = false;
  // Indexes start at 1. Of five maps, the second is drawn and then the first, and with none the
  // loop does not run.
  for (int32_t index = std::min(MapLib_GetMapCount(library), kMostEntries); index > 0; --index) {
    map_shown |= DrawMap(viewer, Owned{MapLib_GetMapByIndex(library, index), Map_Delete}, input);
  }

  // Icons are drawn over a map, so a library that has icons alone borrows a plain one.
  if (MapLib_GetMapCount(library) == 0 && MapLib_GetIconCount(library) > 0)
    UsePlainMap(viewer, kViewWidth, kViewHeight);
  for (int32_t index = std::min(MapLib_GetIconCount(library), kMostEntries); index > 0; --index) {
    icon_shown |= DrawIcon(viewer, Owned{MapLib_GetIconByIndex(library, index), IconData_Delete}, input);
  }
  return opened && map_shown && icon_shown;
}

std::vector<std::string> MakeSeeds() {
  constexpr int kDepths[] = {24, 8, 4, 1, 16, 32};
  std::vector<std::string> seeds;
  size_t turn = 0;
  // Six calibrations meet six depths, one each, and give two seeds apiece.
  for (MapEntry map : Calibrations()) {
    const int depth = kDepths[turn % std::size(kDepths)];
    map.picture = NoisePicture(13, 7, depth);
    map.tile_width = 8;
    map.tile_height = 4;
    IconEntry icon{.picture = NoisePicture(32, 2, depth),
                   .description = turn % 2 != 0 ? std::optional<std::string>("described") : std::nullopt};
    // The transparent value is taken from the first pixel, so that at least one pixel has it.
    // Turns 2 and 5 go without.
    if (turn % 3 != 2) icon.picture.transparent = {depth <= 8 ? 1 : 2, icon.picture.pixel(0, 0)};
    // The turn advances only here, after the depth, the description and the transparency have used
    // it.
    const auto cipher = static_cast<char>(turn++ % 3);
    seeds.push_back(InPieces(map, icon, cipher));
    seeds.push_back(AsFile(map, icon, cipher));
  }
  // Tiles of this size must prove themselves.
  MapEntry wide = Calibrations().front();
  // In tiles of 1032 by 2, this picture of 1100 by 3 again takes the two columns and two rows that
  // InPieces writes.
  wide.picture = NoisePicture(1100, 3, 1);
  wide.tile_width = 1032;
  wide.tile_height = 2;
  seeds.push_back(InPieces(wide, {.picture = NoisePicture(32, 2, 4)}, 0));
  return seeds;
}

}  // namespace pelorus::test
