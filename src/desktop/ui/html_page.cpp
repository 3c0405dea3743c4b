/*
 * Lays out and paints HTML through litehtml, which parses, styles and positions everything and
 * calls back into Container for font metrics, text, backgrounds and borders. HtmlPage builds the
 * document once, for a fixed width, and then only queries or draws it. During paint() the cairo
 * context travels through litehtml as a plain number, as do pointers to the font styles that
 * Container owns. Callbacks left empty switch the matching feature off.
 */
#include "desktop/ui/html_page.h"

#include <cmath>
#include <deque>

#include <litehtml.h>

#include "desktop/graphics/shapes.h"
#include "desktop/graphics/utf8.h"

namespace dashlings::desktop {
namespace {

namespace html = litehtml;

constexpr int kDefaultFontSize = 14;
constexpr int kLargestFontSize = 400;

/// litehtml knows nothing of what the tags look like.
constexpr char kDefaultStyle[] = R"(
    html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, hr, pre, blockquote, center, form,
    header, footer, main, nav, section, article, aside { display: block }
    head, title, meta, link, style, script, template { display: none }
    body { margin: 8px }
    p, ul, ol, dl, pre, blockquote, h1, h2, h3, h4, h5, h6 { margin: 0.6em 0 }
    h1 { font-size: 1.8em } h2 { font-size: 1.4em } h3 { font-size: 1.15em } small { font-size: 0.85em }
    h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold }
    a { color: #2a6fdb; text-decoration: underline }
    br { display: block } pre { white-space: pre } center { text-align: center } hr { border-top: 1px solid gray }
    ul, ol { padding-left: 2em; list-style-type: disc } li { display: list-item }
    table { display: table; border-spacing: 2px } tr { display: table-row } td, th { display: table-cell; padding: 1px }
    thead, tbody, tfoot { display: table-row-group; vertical-align: middle }
)";

Rect toRect(const html::position& box) {
    return Rect::at({static_cast<float>(box.x), static_cast<float>(box.y)},
                    {static_cast<float>(box.width), static_cast<float>(box.height)});
}

/// litehtml hands our pointers back to us as numbers.
cairo_t* inColor(html::uint_ptr context, const html::web_color& color) {
    auto* cairo = reinterpret_cast<cairo_t*>(context);
    setColor(cairo, {color.red, color.green, color.blue}, color.alpha / 255.0f);
    return cairo;
}

void fill(html::uint_ptr context, const Rect& box, float radius, const html::web_color& color) {
    cairo_t* cairo = inColor(context, color);
    addRoundedBox(cairo, box, radius);
    cairo_fill(cairo);
}

/// Measures and paints for litehtml.
class Container final : public html::document_container {
public:
    Container(const Fonts& fonts, Size viewport) : fonts_(fonts), viewport_(0, 0, viewport.width, viewport.height) {}

    const html::position& viewport() const { return viewport_; }

    html::uint_ptr create_font(const char*, int size, int weight, html::font_style, unsigned decoration,
                               html::font_metrics* metrics) override {
        constexpr int kSemiBold = 600;
        // Page styles can ask for any size, so it is held between 1 and 400 before the metrics and
        // the face use it.
        size = std::clamp(size, 1, kLargestFontSize);
        metrics->height = std::lround(size * Typeface::kLineHeight);
        metrics->ascent = std::lround(size * Typeface::kAscent);
        // Taken as the difference, so that ascent and descent add up to the height in spite of the
        // rounding.
        metrics->descent = metrics->height - metrics->ascent;
        metrics->x_height = size / 2;
        // A deque does not move its elements when it grows at the end, so the addresses already
        // given to litehtml stay valid. A vector would break them.
        styles_.push_back({fonts_.face(weight >= kSemiBold), static_cast<float>(size),
                           (decoration & html::font_decoration_underline) != 0});
        return reinterpret_cast<html::uint_ptr>(&styles_.back());
    }

    int text_width(const char* text, html::uint_ptr font) override {
        // Must measure with the same face and size that draw_text() paints with, or words would
        // overlap or drift apart.
        return std::lround(styleOf(font).face.width(decodeUtf8(text), styleOf(font).size));
    }

    void draw_text(html::uint_ptr context, const char* text, html::uint_ptr font, html::web_color color,
                   const html::position& position) override {
        const Style& style = styleOf(font);
        const Rect box = toRect(position);
        style.face.paint(inColor(context, color), decodeUtf8(text), style.size, {box.left, box.top});
        // The underline starts one unit under the baseline and is one unit thick. Other
        // decorations are not drawn.
        const float below = box.top + style.size * Typeface::kAscent + 1;
        if (style.isUnderlined) fill(context, {box.left, below, box.right, below + 1}, 0, color);
    }

    void draw_list_marker(html::uint_ptr context, const html::list_marker& marker) override {
        // The marker's kind is not looked at: a disc and a square come out alike.
        fill(context, toRect(marker.pos), marker.pos.width, marker.color);
    }

    void draw_background(html::uint_ptr context, const html::background_paint& paint) override {
        // The root's background fills the whole viewport, so a page shorter than the view still
        // has its colour down to the bottom edge.
        const Rect box = toRect(paint.is_root ? viewport_ : paint.border_box);
        fill(context, box, paint.border_radius.top_left_x, paint.color);
    }

    /// Every border is solid, and all four have the colour of the widest.
    void draw_borders(html::uint_ptr context, const html::borders& borders, const html::position& position,
                      bool) override {
        const auto width = [](const html::border& side) {
            // Styles up to hidden draw nothing, so their width counts as 0 even if one is given.
            return side.style > html::border_style_hidden ? side.width : 0;
        };
        const html::border widest =
            std::ranges::max({borders.top, borders.right, borders.bottom, borders.left}, {}, width);
        if (width(widest) <= 0) return;
        const Rect box = toRect(position);
        cairo_t* cairo = inColor(context, widest.color);
        // The outer and inner boxes form one path. Under the even-odd rule the area inside both
        // stays empty and only the ring between them is filled; with a top border of 1 and no
        // others, square-cornered boxes differ by a strip 1 high along the top.
        addRoundedBox(cairo, box, borders.radius.top_left_x);
        addRoundedBox(cairo,
                      {box.left + width(borders.left), box.top + width(borders.top), box.right - width(borders.right),
                       box.bottom - width(borders.bottom)},
                      borders.radius.top_left_x - width(borders.top));
        cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cairo);
        // The context is shared with everything painted later, which expects cairo's default rule.
        cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
    }

    // A point is 1/72 inch and a CSS pixel 1/96, so 12 points become 16 pixels.
    int pt_to_px(int points) const override { return std::lround(points * 96.0 / 72); }
    int get_default_font_size() const override { return kDefaultFontSize; }
    const char* get_default_font_name() const override { return "sans-serif"; }
    void get_client_rect(html::position& client) const override { client = viewport_; }
    void get_media_features(html::media_features& media) const override {
        media.type = html::media_type_screen;
        media.width = media.device_width = viewport_.width;
        media.height = media.device_height = viewport_.height;
    }

    // Styles stay until the container goes, so there is nothing to free here.
    void delete_font(html::uint_ptr) override {}
    void load_image(const char*, const char*, bool) override {}
    void get_image_size(const char*, const char*, html::size&) override {}
    void set_caption(const char*) override {}
    void set_base_url(const char*) override {}
    void link(const html::document::ptr&, const html::element::ptr&) override {}
    void on_anchor_click(const char*, const html::element::ptr&) override {}
    void set_cursor(const char*) override {}
    void transform_text(std::string&, html::text_transform) override {}
    void import_css(std::string&, const std::string&, std::string&) override {}
    void set_clip(const html::position&, const html::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
    void get_language(std::string&, std::string&) const override {}
    html::element::ptr create_element(const char*, const html::string_map&, const html::document::ptr&) override {
        return nullptr;
    }

private:
    struct Style {
        const Typeface& face;
        float size;
        bool isUnderlined;
    };
    static const Style& styleOf(html::uint_ptr font) { return *reinterpret_cast<const Style*>(font); }

    const Fonts& fonts_;
    html::position viewport_;
    std::deque<Style> styles_;
};

}  // namespace

// Members are destroyed in reverse order, so the document goes first, while the container and
// context it was built with still exist.
struct HtmlPage::Layout {
    Container container;
    html::context context;
    html::document::ptr document;
};

HtmlPage::HtmlPage(const Fonts& fonts, const std::string& html, Size viewport)
    : layout_(std::make_unique<Layout>(Container(fonts, viewport))) {
    // The default rules must be in the context before the document is created, since its styles
    // are worked out then.
    layout_->context.load_master_stylesheet(kDefaultStyle);
    layout_->document = html::document::createFromUTF8(html.c_str(), &layout_->container, &layout_->context);
    layout_->document->render(viewport.width);
}

HtmlPage::~HtmlPage() = default;

float HtmlPage::height() const {
    return layout_->document->height();
}

void HtmlPage::paint(cairo_t* cairo, float scroll) const {
    // Scrolling is an offset: at a scroll of 100, a box at 150 on the page is drawn at 50.
    layout_->document->draw(reinterpret_cast<html::uint_ptr>(cairo), 0, -scroll, &layout_->container.viewport());
}

std::optional<std::string> HtmlPage::linkAt(Vec2 point) const {
    const html::element::ptr root = layout_->document->root();
    if (!root) return std::nullopt;
    // A tap can hit an element inside the link, such as bold text, so the search climbs the
    // parents until one has an href.
    for (auto element = root->get_element_by_point(point.x, point.y, point.x, point.y); element;
         element = element->parent()) {
        if (const char* address = element->get_attr("href")) return address;
    }
    return std::nullopt;
}

}  // namespace dashlings::desktop
