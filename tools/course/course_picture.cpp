/*
 * Draws a course as one PNG sheet, cut into four strips that lie one below the other. For each
 * strip `drawCourse` moves and clips the drawing area, and the sketch then draws the whole course
 * in world units: pictures first, then the outlines of the physics bodies, then a ruler. One
 * sketch serves all strips, so each picture is read from disk once.
 */
#include "course_picture.h"

#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "courses/placement_kinds.h"

namespace dashlings {
namespace {

constexpr int kRows = 4;
constexpr float kRowWidth = kCourseWidth / kRows;
constexpr float kPixelsPerUnit = 0.5f;
// In world units like everything else: at half a pixel per unit it comes out 1.5 pixels wide.
constexpr float kLineWidth = 3;
constexpr int kRulerStep = 500;

constexpr Color kGroundLine{255, 0, 255};
constexpr Color kObstacleLine{255, 0, 0};
constexpr Color kSensorLine{0, 0, 255};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

Size sizeOf(cairo_surface_t* picture) {
    return {static_cast<float>(cairo_image_surface_get_width(picture)),
            static_cast<float>(cairo_image_surface_get_height(picture))};
}

/// Draws in world units.
class CourseSketch {
public:
    CourseSketch(cairo_t* cairo, Map map, std::filesystem::path assets)
        : cairo_(cairo), map_(map), assets_(std::move(assets)) {}

    // Later drawing covers earlier. The road goes between the two groups of objects, and the
    // outlines wait until all pictures are down, so that none of them is hidden.
    void draw(const Layout& layout) {
        drawBackdrop();
        for (const PlacementRecord& record : layout.behindRoad) drawObject(record);
        drawRoad();
        for (const PlacementRecord& record : layout.beforeRoad) drawObject(record);
        for (const PlacementRecord& record : layout.behindRoad) drawBody(record);
        for (const PlacementRecord& record : layout.beforeRoad) drawBody(record);
        drawRuler();
    }

private:
    // The cache owns the picture, so the pointer is good for as long as the sketch lives and must
    // not be destroyed by the caller.
    cairo_surface_t* load(const std::string& path) {
        auto found = pictures_.find(path);
        if (found == pictures_.end()) {
            Surface picture(cairo_image_surface_create_from_png((assets_ / path).c_str()), cairo_surface_destroy);
            // Cairo returns a surface in an error state rather than null, so the status has to be
            // asked, and before the picture goes into the cache.
            if (cairo_surface_status(picture.get())) throw std::runtime_error("cannot read " + path);
            found = pictures_.emplace(path, std::move(picture)).first;
        }
        return found->second.get();
    }

    float roadHeight() { return sizeOf(load(mapPicture(map_, "road"))).height; }

    Rect areaOf(const PlacementRecord& record) {
        const Look look = lookOf(record, map_);
        const Size pixels = sizeOf(load(look.picture));
        // A picture of 100 by 40 with a scale of 0.5 both ways covers 50 by 20 units.
        const Size size{pixels.width * look.scale.x, pixels.height * look.scale.y};
        return Rect::around(centreOf(record, size, roadHeight()), size);
    }

    void drawPicture(cairo_surface_t* picture, const Rect& area) {
        cairo_save(cairo_);
        // Moved before it is scaled, so that the corner stays in world units. A picture 64 wide in
        // an area 128 wide is drawn at twice its size. The restore keeps this from affecting what
        // is drawn next.
        cairo_translate(cairo_, area.left, area.top);
        cairo_scale(cairo_, area.width() / sizeOf(picture).width, area.height() / sizeOf(picture).height);
        cairo_set_source_surface(cairo_, picture, 0, 0);
        cairo_paint(cairo_);
        cairo_restore(cairo_);
    }

    void drawTiles(std::string_view name, float top, float height) {
        cairo_surface_t* tile = load(mapPicture(map_, name));
        for (int i = 0; i < kTilesAcross; ++i) drawPicture(tile, Rect::at({kTileSize * i, top}, {kTileSize, height}));
    }

    void drawBackdrop() {
        for (std::size_t row = 0; row < kSkyRows.size(); ++row) drawTiles(kSkyRows[row], kTileSize * row, kTileSize);
    }

    // Y grows downwards, so this puts the road's lower edge on the bottom of the course.
    void drawRoad() { drawTiles("road", kCourseHeight - roadHeight(), roadHeight()); }

    void drawObject(const PlacementRecord& record) {
        const Look look = lookOf(record, map_);
        // Other invisible objects get no picture here, but `drawBody` still shows their outlines.
        if (look.isVisible || record.kind == PlacementKind::Koi) drawPicture(load(look.picture), areaOf(record));
    }

    void drawBody(const PlacementRecord& record) {
        const Rect area = areaOf(record);
        // Built for the same area as the picture, so that outline and picture can be compared.
        for (const Fixture& fixture : fixturesOf(record, physicsData(map_, kCourseScale), area.size())) {
            const bool isObstacle = fixture.filter.categoryBits == category::kObstacle;
            traceShape(fixture.shape, area.centre());
            traceTravel(record.motion, area.centre());
            // Shape and travel line form one path, which is drawn and emptied here, so the next
            // fixture starts afresh. Being a sensor counts before being an obstacle.
            stroke(fixture.isSensor ? kSensorLine : isObstacle ? kObstacleLine : kGroundLine);
        }
    }

    void traceShape(const Shape& shape, Vec2 centre) {
        if (const auto* circle = std::get_if<Circle>(&shape)) {
            cairo_arc(cairo_, centre.x, centre.y, circle->radius, 0, 2 * std::numbers::pi);
            return;
        }
        // On an empty path the first cairo_line_to only sets the starting point. Closing the path
        // then joins the last corner to the first.
        for (const Vec2 corner : std::get<Polygon>(shape))
            cairo_line_to(cairo_, centre.x + corner.x, centre.y + corner.y);
        cairo_close_path(cairo_);
    }

    void traceTravel(const Motion& motion, Vec2 centre) {
        // The centre is the middle of the travel: 200 units sideways give a line from 100 to the
        // left to 100 to the right. An object that moves in neither way gets a line without
        // length, which leaves no mark.
        const Vec2 reach{motion.kind == MoveKind::Sideways ? motion.travel / 2 : 0,
                         motion.kind == MoveKind::UpAndDown ? motion.travel / 2 : 0};
        // Starts a new piece of the path, so that the line is not joined to the outline.
        cairo_move_to(cairo_, centre.x - reach.x, centre.y - reach.y);
        cairo_line_to(cairo_, centre.x + reach.x, centre.y + reach.y);
    }

    void drawRuler() {
        cairo_set_font_size(cairo_, 48);
        for (int x = 0; x < kCourseWidth; x += kRulerStep) {
            cairo_move_to(cairo_, x, 0);
            cairo_line_to(cairo_, x, 60);
            stroke(kBlack);
            cairo_move_to(cairo_, x + 10, 56);
            cairo_show_text(cairo_, std::to_string(x).c_str());
        }
        // Text leaves the current point behind its last letter. Cleared, so that no later line or
        // arc is joined to it.
        cairo_new_path(cairo_);
    }

    void stroke(Color color) {
        cairo_set_source_rgb(cairo_, color.r / 255.0, color.g / 255.0, color.b / 255.0);
        cairo_set_line_width(cairo_, kLineWidth);
        cairo_stroke(cairo_);
    }

    cairo_t* cairo_;
    Map map_;
    std::filesystem::path assets_;
    std::map<std::string, Surface> pictures_;
};

/// Empties the font caches at the end of a scope. Left full, they look like leaks to the sanitizer.
struct FontCacheGuard {
    ~FontCacheGuard() {
        // Cairo lets go of its fonts first, because FcFini expects that nothing uses Fontconfig's
        // data any more.
        cairo_debug_reset_static_data();
        FcFini();
    }
};

}  // namespace

void drawCourse(Map map, const Layout& layout, const std::filesystem::path& assets, const std::filesystem::path& file) {
    // Declared first and so destroyed last, when the context, the sheet and the sketch's pictures
    // are gone. Cairo's static data must not be reset while they exist.
    const FontCacheGuard fonts;
    const Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kRowWidth * kPixelsPerUnit),
                                                   static_cast<int>(kRows * kCourseHeight * kPixelsPerUnit)),
                        cairo_surface_destroy);
    const Context context(cairo_create(sheet.get()), cairo_destroy);
    cairo_t* cairo = context.get();
    cairo_scale(cairo, kPixelsPerUnit, kPixelsPerUnit);

    CourseSketch sketch(cairo, map, assets);
    for (int row = 0; row < kRows; ++row) {
        cairo_save(cairo);
        // Brings the strip's left end to the sheet's left edge and down to its own row. If the
        // course were 8000 wide, row 2 would show 4000 to 6000.
        cairo_translate(cairo, -kRowWidth * row, kCourseHeight * row);
        cairo_rectangle(cairo, kRowWidth * row, 0, kRowWidth, kCourseHeight);
        // Whatever reaches above or below the course would otherwise be drawn into the
        // neighbouring strips.
        cairo_clip(cairo);
        sketch.draw(layout);
        // Without this the moves would add up, and the clip of one strip would cut away the next.
        cairo_restore(cairo);
    }
    if (cairo_surface_write_to_png(sheet.get(), file.c_str()))
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace dashlings
