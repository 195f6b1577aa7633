// Interface text: markup parsing, UTF-8 decoding, measuring and wrapping with the system
// fonts, the Chinese fallback, glyph caching, a missing font, and pixels of a drawn text.
#include <gtest/gtest.h>

#include <filesystem>

#include "OptionalDependency.h"
#include "platform/ui/InterfaceFixture.h"
#include "platform/ui/Button.h"
#include "platform/text/Fonts.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/text/RichText.h"
#include "platform/base/Settings.h"
#include "platform/text/Text.h"
#include "platform/text/TextLayout.h"
#include "platform/text/WorldText.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Graphics.h"
#include "platform/draw/RenderTarget.h"

#include <SDL.h>

#include <algorithm>
#include <set>

using namespace rr;
using rr::test::InterfaceFixture;
using rr::test::Near;

namespace {
// Gives one output character per parsed character, with "?" for anything outside ASCII, so
// positions in the result match positions in t.chars.
std::string Plain(const RichText& t) {
  std::string out;
  for (const auto& c : t.chars) out.push_back(c.ch < 0x80 ? static_cast<char>(c.ch) : '?');
  return out;
}
}  // namespace

TEST(RichText, TagsBecomeAttributesAndUnknownMarkupStaysText) {
  struct Case {
    const char* in;
    const char* plain;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"a<u>b</u>c", "abc"},
      {"<color=#ff0000>red</color>", "red"},
      {"x<br>y", "x\ny"},
      {"<b>bold</b> <i>it</i> <size=40>big</size>", "bold it big"},
      {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},      // a "<" that opens no tag
      {"<unknown>tag", "<unknown>tag"},             // unknown tags are shown
      {"<color=#12>bad colour", "<color=#12>bad colour"},
      {"unclosed <u", "unclosed <u"},
      {"</u></color></link>stray closers", "stray closers"},
  };
  for (const auto& c : cases) EXPECT_EQ(Plain(ParseRichText(c.in)), c.plain) << c.in;
  EXPECT_EQ(Plain(ParseRichText("<u>x</u>", false)), "<u>x</u>") << "rich text off";

  // The visible characters are "a", "link", "b" and "c": index 0, 1 to 4, 5 and 6. A character
  // stores the index of its link in t.links, or -1 for none. The second link has no quotes around
  // its id, which is accepted too.
  RichText t = ParseRichText("a<color=#999><u><link=\"https://example.org/p\">link</link></u></color>b<link=OpenAdHelp>c</link>");
  ASSERT_EQ(t.links, (std::vector<std::string>{"https://example.org/p", "OpenAdHelp"}));
  ASSERT_EQ(t.chars.size(), 7u);
  EXPECT_FALSE(t.chars[0].hasColor);
  EXPECT_EQ(t.chars[0].link, -1);
  EXPECT_TRUE(t.chars[1].hasColor && t.chars[1].underline);
  // In the short form each digit is doubled, so #999 means 0x99 per channel.
  EXPECT_NEAR(t.chars[1].color.r, 0x99 / 255.0f, 1e-6);
  EXPECT_EQ(t.chars[4].link, 0);
  EXPECT_FALSE(t.chars[5].underline);
  EXPECT_EQ(t.chars[5].link, -1);
  EXPECT_EQ(t.chars[6].link, 1);

  // Nested colours pop back to the outer one.
  RichText n = ParseRichText("<color=#ff0000>a<color=#00ff00>b</color>c</color>");
  // Index 2 is "c", after the inner closing tag: the colours form a stack, and closing one brings
  // back the red around it.
  EXPECT_EQ(n.chars[2].color, (Color{1, 0, 0, 1}));
  Color c;
  // Eight digits carry the alpha in the last pair. Below, five digits are refused, and so is a
  // colour without its "#".
  EXPECT_TRUE(ParseHexColor("#11223344", c));
  EXPECT_NEAR(c.a, 0x44 / 255.0f, 1e-6);
  EXPECT_FALSE(ParseHexColor("#12345", c));
  EXPECT_FALSE(ParseHexColor("fff", c));
}

TEST(RichText, Utf8DecodingReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("中文"), U"中文");
  // The literal is split because a hex escape takes as many hex digits as follow it, and "b" is
  // one.
  EXPECT_EQ(DecodeUtf8("a\xff" "b"), U"a\uFFFDb");
  // Each bad byte gives its own replacement character: two for the first two bytes of a three-byte
  // character.
  EXPECT_EQ(DecodeUtf8("\xe4\xb8"), U"\uFFFD\uFFFD") << "truncated sequence";
  // These two bytes would spell "/" (0x2F) in a longer form than needed, which UTF-8 forbids.
  EXPECT_EQ(DecodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD") << "overlong form";
  // The three bytes would decode to U+D800, half of a UTF-16 pair and not a character of its own.
  EXPECT_EQ(DecodeUtf8("\xed\xa0\x80"), U"\uFFFD\uFFFD\uFFFD") << "surrogate";
}

TEST(TextLayout, MeasuresWithTheFontsAdvancesAndWrapsBetweenWords) {
  FontFace* latin = Fonts::Primary(20);
  ASSERT_NE(latin, nullptr) << "needs " << Fonts::LatinPath();
  TextLayoutOptions o;
  o.pixelSize = 20;
  TextLayout one = LayoutText(ParseRichText("AB"), o);
  // The width has to be the plain sum of the advances; an adjustment between letter pairs would
  // break this and the click positions worked out in later tests.
  EXPECT_FLOAT_EQ(one.size.x, latin->Advance('A') + latin->Advance('B'));
  EXPECT_FLOAT_EQ(one.size.y, latin->lineSkip());
  // Markup takes no room.
  EXPECT_FLOAT_EQ(LayoutText(ParseRichText("<u>A</u><color=#fff>B</color>"), o).size.x, one.size.x);
  // Two lines by newline.
  EXPECT_EQ(LayoutText(ParseRichText("AB\nAB"), o).lines.size(), 2u);

  // Wrapping: "one two three" in a box just wide enough for "one two".
  float wide = LayoutText(ParseRichText("one two"), o).size.x;
  // One pixel of slack keeps rounding from wrapping "one two" itself.
  o.wrapWidth = wide + 1;
  TextLayout wrapped = LayoutText(ParseRichText("one two three"), o);
  ASSERT_EQ(wrapped.lines.size(), 2u);
  EXPECT_EQ(wrapped.lines[1].count, 5);  // "three" starts the second line at x 0
  // The glyphs of all lines share one array; a line refers to its part by first and count, while x
  // starts again at 0 on each line.
  EXPECT_FLOAT_EQ(wrapped.glyphs[static_cast<size_t>(wrapped.lines[1].first)].x, 0);
  EXPECT_FLOAT_EQ(wrapped.lines[0].width, wide) << "the space that ends a line takes no width";
  // A word longer than the box breaks inside itself rather than overflowing forever.
  o.wrapWidth = latin->Advance('W') * 3 + 1;
  // Three letters fit in a line, so seven give lines of 3, 3 and 1.
  EXPECT_EQ(LayoutText(ParseRichText("WWWWWWW"), o).lines.size(), 3u);

  // Alignment inside a 200-pixel box.
  o.wrapWidth = 0;
  o.box = {200, 100};
  o.align = TextAlign::Right;
  o.verticalAlign = TextVerticalAlign::Bottom;
  TextLayout right = LayoutText(ParseRichText("AB"), o);
  // Right alignment puts the end of the last advance, not the start of a glyph, on the box edge at
  // 200; likewise the bottom of the line lands on 100.
  EXPECT_FLOAT_EQ(right.glyphs[1].x + right.glyphs[1].advance, 200);
  EXPECT_FLOAT_EQ(right.lines[0].top + right.lines[0].height, 100);
}

TEST(TextLayout, ChineseCharactersFallBackToTheChineseFontAndBreakAnywhere) {
  FontFace* latin = Fonts::Primary(20);
  ASSERT_NE(latin, nullptr);
  FontFace* han = Fonts::ForChar(U'中', 20);
  ASSERT_NE(han, nullptr);
  if (han == latin) RIMRIDER_SKIP_WITHOUT("no Chinese font at " + Fonts::ChinesePath() + " (fonts-wqy-microhei)");
  EXPECT_TRUE(han->HasGlyph(U'中'));
  EXPECT_EQ(Fonts::ForChar(U'A', 20), latin);
  TextLayoutOptions o;
  o.pixelSize = 20;
  TextLayout mixed = LayoutText(ParseRichText("A中B"), o);
  EXPECT_EQ(mixed.glyphs[1].face, han);
  EXPECT_EQ(mixed.glyphs[2].face, latin);
  o.wrapWidth = han->Advance(U'中') * 2 + 1;
  EXPECT_EQ(LayoutText(ParseRichText("中文中文中"), o).lines.size(), 3u);
}

TEST(Fonts, GlyphsAreRenderedOncePerFace) {
  FontFace* f = Fonts::Primary(31);
  ASSERT_NE(f, nullptr);
  const Glyph& a = f->GetGlyph('Q');
  // Read after the first request, so it does not matter whether an earlier test had already
  // rendered this glyph.
  size_t after = Fonts::RenderedGlyphCount();
  const Glyph& b = f->GetGlyph('Q');
  // Compares addresses: both requests must give the same cached entry, not two equal ones.
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(Fonts::RenderedGlyphCount(), after);
  EXPECT_NE(a.page, nullptr);
  EXPECT_GT(a.w, 0);
  EXPECT_EQ(f->GetGlyph(' ').page, nullptr) << "a space has no image";
}

namespace {
// Points the settings at a temporary folder, so that the test's font path does not end up in the
// user's own settings.
struct TempFontSetting {
  std::string dir;
  TempFontSetting() {
    dir = (std::filesystem::temp_directory_path() / ("rimrider_fonts_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    Paths::SetConfigDir(dir);
    // Has to follow SetConfigDir, so that the settings are read from the new folder.
    Settings::Reload();
  }
  ~TempFontSetting() {
    Settings::DeleteAll();
    Settings::Reload();
    std::filesystem::remove_all(dir);
    // Drops the faces loaded under the test's setting; otherwise later tests would go on using the
    // substitute font.
    Fonts::Reset();
  }
};
}  // namespace

TEST(Fonts, MissingFontIsReportedByNameOnceAndTheOtherFontTakesOver) {
  TempFontSetting tmp;
  const std::string missing = tmp.dir + "/no_such_font.ttf";
  Settings::SetString("fontLatin", missing);
  // Faces loaded by earlier tests would hide the changed path, so they are dropped after the
  // setting is written and before the first request.
  Fonts::Reset();
  LogCapture log;
  FontFace* f = Fonts::ForChar('A', 18);
  FontFace* again = Fonts::ForChar('B', 18);
  ASSERT_NE(f, nullptr) << "falls back to " << Fonts::ChinesePath();
  EXPECT_EQ(f, again);
  // Two characters were asked for, but the missing file is reported once and not once per look-up.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(missing));
  TextLayoutOptions o;
  o.pixelSize = 18;
  EXPECT_GT(LayoutText(ParseRichText("Hello"), o).size.x, 0);
}

TEST_F(InterfaceFixture, TextDrawsItsGlyphsInThePaletteColour) {
  // The text refers to a palette slot instead of a fixed colour, so finding this orange in the
  // picture shows that the slot is looked up when drawing.
  world.Service<PaletteState>().current[KeyGrey::Slot4] = Color::FromHex(0xFF8000);
  GameObject* e = Element("Label", &canvas->gameObject(), 10, 100, 300, 60);
  auto* t = e->AddComponent<Text>();
  t->SetText("█ Hi 中");  // a full block glyph gives a solid probe area
  t->fontSize = 40;
  t->color = KeyColor(KeyGrey::Slot4);
  world.Frame();
  // Count the pixels of the text colour inside the element, none outside.
  auto count = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    // Steps by 2 in both directions, so about a quarter of the matching pixels is counted; the
    // limits below allow for that.
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2)
        if (Near(target->PixelAt(x, y), Color::FromHex(0xFF8000), 8.0f / 255.0f)) ++n;
    return n;
  };
  // The element spans y 100 to 160 measured upwards, while PixelAt counts rows from the top. In a
  // picture 180 pixels high that is rows 20 to 80. The second area, rows 100 to 180, lies below
  // the element and would catch a text drawn upside down in place.
  EXPECT_GT(count(10, 20, 310, 80), 50);
  EXPECT_EQ(count(10, 100, 310, 180), 0);
  // Underlined spaces draw only their underline, in the text's colour; a colour tag shows as given.
  t->SetText("<u>      </u>");
  world.Frame();
  // Spaces have no image, so the pixels found can come from the underline alone.
  EXPECT_GT(count(10, 20, 310, 80), 5);
  t->SetText("<color=#00ff00>█</color>");
  world.Frame();
  // The tag's colour replaces the text's own, so no orange may be left. The probe after it uses
  // the upward y, where 135 lies within the element.
  EXPECT_EQ(count(10, 20, 310, 80), 0);
  EXPECT_TRUE(Near(Pixel(22, 135), Color::FromHex(0x00FF00)));
  t->SetText("█ Hi 中");
  // Invisible characters of a typed-out text draw nothing yet.
  t->TypeOut(1.0f);
  // A frame of zero length: typing has begun but no time has passed, so not one character may
  // show.
  world.Frame(0.0f);
  EXPECT_EQ(count(10, 20, 310, 80), 0);
}

TEST_F(InterfaceFixture, TypedOutTextShowsCharactersAtAConstantRate) {
  auto* t = Element("Label", &canvas->gameObject(), 0, 0, 300, 60)->AddComponent<Text>();
  t->SetText("<u>abcd</u>\nefgh");  // 8 visible characters (the line break is none)
  world.Frame();
  t->TypeOut(1.0f);
  std::vector<int> shown;
  for (int i = 0; i < 5; ++i) {
    world.Frame(0.25f);
    shown.push_back(t->maxVisibleCharacters);
  }
  // Eight characters in one second make two per quarter second. When the eighth is due the limit
  // becomes -1, meaning no limit, instead of staying at 8. Tags and the line break take no typing
  // time.
  EXPECT_EQ(shown, (std::vector<int>{2, 4, 6, -1, -1}));
  EXPECT_FALSE(t->isTyping());
}

TEST_F(InterfaceFixture, ClickOnALinkReportsItsId) {
  GameObject* e = Element("Consent", &canvas->gameObject(), 0, 100, 320, 40);
  auto* t = e->AddComponent<Text>();
  t->fontSize = 20;
  t->SetText("<link=\"privacy\">AAAA</link>   <link=\"terms\">BBBB</link>");
  std::vector<std::string> clicked;
  t->onLinkClick.AddListener([&](const std::string& id) { clicked.push_back(id); });
  world.Frame();
  FontFace* f = Fonts::Primary(20);
  ASSERT_NE(f, nullptr);
  // The click positions are built from the font's own advances, so they hold for whichever font is
  // installed. The element starts at x 0, which makes text positions and click positions the same.
  float a = f->Advance('A'), sp = f->Advance(' ');
  Click(a * 2, 130);                   // inside the first link
  // The gap runs from 4 to 4 plus 3 spaces; one and a half spaces in is its middle, and a click
  // there must add nothing.
  Click(a * 4 + sp * 1.5f, 130);       // between the links
  Click(a * 4 + sp * 3 + 5, 130);      // inside the second
  EXPECT_EQ(clicked, (std::vector<std::string>{"privacy", "terms"}));
  // A text under a button still reports links, and the button still gets its click.
  auto* b = e->AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Click(a * 2, 130);
  EXPECT_EQ(clicks, 1);
  // The last entry was "terms" before this click, so "privacy" here can come from the new click
  // alone.
  EXPECT_EQ(clicked.back(), "privacy");
}

TEST(WorldTextDraw, LabelIsDrawnAtTheCameraPixelSize) {
  std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create(320, 180);
  World w;
  w.Service<Graphics>().SetTarget(target.get());
  w.Service<PaletteState>().current = Palette::greys();
  GameObject* cam = w.CreateObject("Camera");
  // Set back along z, so that the label, left at the origin, is in front of the camera and appears
  // in the middle of the picture, at (160, 90).
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  GameObject* label = w.CreateObject("Map Label");
  auto* t = label->AddComponent<WorldText>();
  t->SetText("██");
  t->fontSize = 3;  // 48 pixels at 16 pixels per unit
  t->color = KeyColor(KeyGrey::Slot5);
  w.Frame();
  EXPECT_TRUE(Near(target->PixelAt(160, 90), KeyColor(KeyGrey::Slot5))) << "centred on the object";
  // A corner far from the label keeps the background's slot, which shows that the text did not
  // fill the whole picture.
  EXPECT_TRUE(Near(target->PixelAt(20, 20), KeyColor(KeyGrey::Slot0)));
  Bounds2 b = t->bounds();
  // The bounds are in world units. The limits are wide because the width of a block character
  // depends on the font: two of them at size 3 should come to a few units, not to dozens as pixels
  // would.
  EXPECT_GT(b.max.x - b.min.x, 2.0f);
  EXPECT_LT(b.max.x - b.min.x, 8.0f);
}

TEST(TextLinks, LinkUnderAPointIsFoundWithoutAnyDrawing) {
  World w;  // no drawing target: nothing is ever drawn
  GameObject* root = w.CreateObject("Canvas");
  root->AddComponent<Canvas>()->scaleWithScreenSize = false;
  GameObject* e = w.CreateObject("Text", root);
  auto* rt = e->AddComponent<RectTransform>();
  // Anchors and pivot in the top left corner let the text start at the corner from which the
  // points given to LinkAt are measured.
  rt->SetAnchors({0, 1}, {0, 1});
  rt->pivot = {0, 1};
  rt->sizeDelta = {400, 40};
  auto* t = e->AddComponent<Text>();
  t->fontSize = 20;
  t->SetText("<link=\"OpenAdHelp\">help</link> text");
  FontFace* f = Fonts::Primary(20);
  ASSERT_NE(f, nullptr);
  // One advance of "h" to the right lies within "help", and 10 down is within the first line.
  EXPECT_EQ(t->LinkAt({f->Advance('h'), 10}), "OpenAdHelp");
  // Still inside the element, which is 400 wide, but past the end of the short text: the rectangle
  // alone does not make a hit.
  EXPECT_EQ(t->LinkAt({300, 10}), "");
  EXPECT_EQ(t->LinkAt({5, 100}), "") << "below the text";
}

TEST_F(InterfaceFixture, OutlineAndShadowDrawAroundTheGlyphsInTheirColours) {
  auto& palette = world.Service<PaletteState>().current;
  // Pure green and pure blue stand out from the rest of the picture, so each counted pixel can be
  // put down to the outline or the shadow.
  palette[KeyGrey::Slot5] = Color::FromHex(0x00FF00);  // outline
  palette[KeyGrey::Slot3] = Color::FromHex(0x0000FF);  // shadow
  auto* t = Element("Label", &canvas->gameObject(), 20, 60, 280, 80)->AddComponent<Text>();
  t->SetText("Outline");
  t->fontSize = 40;
  auto count = [&](Color c) {
    int n = 0;
    // Visits each pixel, unlike the coarser count used for solid glyphs, because an outline 2 wide
    // leaves few pixels in exactly its own colour.
    for (int y = 20; y < 120; ++y)
      for (int x = 20; x < 300; ++x)
        if (Near(target->PixelAt(x, y), c)) ++n;
    return n;
  };
  world.Frame();
  // The starting point: without an outline there is no green, so what is counted next comes from
  // the outline.
  EXPECT_EQ(count(Color::FromHex(0x00FF00)), 0);
  t->outlineWidth = 2;
  t->outlineColor = KeyColor(KeyGrey::Slot5);
  world.Frame();
  EXPECT_GT(count(Color::FromHex(0x00FF00)), 100);
  // The outline is switched off first, so that the shadow is measured by itself and has to draw
  // without one.
  t->outlineWidth = 0;
  t->shadow = true;
  t->shadowOffset = {3, -3};
  t->shadowColor = KeyColor(KeyGrey::Slot3);
  world.Frame();
  EXPECT_GT(count(Color::FromHex(0x0000FF)), 50);
}

namespace {
// A target drawn by an SDL renderer, as a window's is: it colours textures by the vertices.
class SdlRendererTarget final : public RenderTarget {
 public:
  SdlRendererTarget() : _surface(SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888)) {
    Attach(SDL_CreateSoftwareRenderer(_surface));
  }
  ~SdlRendererTarget() override {
    Release();
    SDL_FreeSurface(_surface);
  }

 private:
  SDL_Surface* _surface;
};
}  // namespace

// Where the target colours textures itself, texts of every colour draw the one white glyph page
// (one texture), and the texture goes when its page does; our rasterizer gets a recoloured page
// per colour instead.
TEST(TextTextures, ColoursShareTheWhitePageWhereTheTargetModulates) {
  auto countTextures = [](RenderTarget* target) {
    World world;
    world.Service<Graphics>().SetTarget(target);
    world.Service<PaletteState>().current = Palette::greys();
    auto* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
    canvas->scaleWithScreenSize = false;
    const uint32_t colours[] = {0xFF8000, 0x00FF00, 0x3050FF};
    for (int i = 0; i < 3; ++i) {
      GameObject* e = world.CreateObject("Label", &canvas->gameObject());
      auto* rt = e->AddComponent<RectTransform>();
      rt->anchoredPosition = {0, 40.0f * static_cast<float>(i - 1)};
      rt->sizeDelta = {300, 40};
      auto* t = e->AddComponent<Text>();
      t->SetText("Hi");
      t->usePalette = false;
      t->color = Color::FromHex(colours[i]);
    }
    std::vector<DrawBatch> batches;
    world.Service<Graphics>().RecordBatches(&batches);
    world.Frame();
    world.Service<Graphics>().RecordBatches(nullptr);
    std::set<const TextureSource*> textures;
    for (const DrawBatch& b : batches)
      if (b.texture) textures.insert(b.texture);
    return textures.size();
  };
  Fonts::Reset();
  SdlRendererTarget window;
  ASSERT_NE(window.sdl(), nullptr);
  EXPECT_EQ(countTextures(&window), 1u);
  EXPECT_EQ(window.textureCount(), 1u);
  const std::vector<uint32_t> pixels = window.ReadPixels();
  EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return (p & 0xFFFFFF) == 0x00FF00; }), 0)
      << "the vertex colour shows";
  Fonts::Reset();  // the faces and their pages go: so do their textures
  EXPECT_EQ(window.textureCount(), 0u);
  auto offscreen = OffscreenTarget::Create(320, 180);
  EXPECT_EQ(countTextures(offscreen.get()), 3u);
}
