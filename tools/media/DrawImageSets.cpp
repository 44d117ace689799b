// Draws the pictures of the game's GUI image sets (our own, made from
// shapes and the system's DejaVu font), as PNG files in the folder named on
// the command line. Run it again after changing a picture here:
//
//   cmake --build build/game --target DrawImageSets
//   build/game/tools/DrawImageSets Games/Wobbleton/Media/imagesets

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

namespace
{
const double PI = 3.14159265358979;
const char* const BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct stColour
{
    int r, g, b, a;
};

// A picture drawn shape by shape; each shape is blended over what is there,
// with its edge softened over one pixel.
class CPicture
{
public:
    CPicture(int width, int height)
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32))
    {
        SDL_FillRect(m_surface, nullptr, 0);
    }
    ~CPicture() { SDL_FreeSurface(m_surface); }

    // inside(x, y) is how far the pixel centre lies inside the shape, in
    // pixels (negative outside).
    void Shape(int left, int top, int width, int height, const std::function<double(double, double)>& inside,
               const std::function<stColour(double, double)>& colour)
    {
        for (int y = std::max(top, 0); y < std::min(top + height, m_surface->h); ++y)
            for (int x = std::max(left, 0); x < std::min(left + width, m_surface->w); ++x)
            {
                const double cover = std::clamp(inside(x + 0.5, y + 0.5) + 0.5, 0.0, 1.0);
                if (cover > 0.0)
                    Blend(x, y, colour(x + 0.5, y + 0.5), cover);
            }
    }

    void RoundedBox(int left, int top, int width, int height, double radius, const stColour& topColour,
                    const stColour& bottomColour)
    {
        Shape(
            left, top, width, height,
            [=](double x, double y)
            {
                const double dx = std::max(std::max(left + radius - x, x - (left + width - radius)), 0.0);
                const double dy = std::max(std::max(top + radius - y, y - (top + height - radius)), 0.0);
                return radius - std::sqrt(dx * dx + dy * dy);
            },
            [=](double, double y)
            {
                const double t = (y - top) / height;
                return stColour{static_cast<int>(topColour.r + (bottomColour.r - topColour.r) * t),
                                static_cast<int>(topColour.g + (bottomColour.g - topColour.g) * t),
                                static_cast<int>(topColour.b + (bottomColour.b - topColour.b) * t),
                                static_cast<int>(topColour.a + (bottomColour.a - topColour.a) * t)};
            });
    }

    // A square of side size turned by angle (radians) about its centre.
    void TurnedSquare(double cx, double cy, double size, double angle, const stColour& colour)
    {
        const double c = std::cos(angle), s = std::sin(angle);
        const int reach = static_cast<int>(size) + 2;
        Shape(
            static_cast<int>(cx) - reach, static_cast<int>(cy) - reach, 2 * reach, 2 * reach,
            [=](double x, double y)
            {
                const double u = (x - cx) * c + (y - cy) * s;
                const double v = -(x - cx) * s + (y - cy) * c;
                return size / 2 - std::max(std::fabs(u), std::fabs(v));
            },
            [=](double, double) { return colour; });
    }

    void Disc(double cx, double cy, double radius, const stColour& colour)
    {
        const int reach = static_cast<int>(radius) + 2;
        Shape(
            static_cast<int>(cx) - reach, static_cast<int>(cy) - reach, 2 * reach, 2 * reach,
            [=](double x, double y) { return radius - std::hypot(x - cx, y - cy); },
            [=](double, double) { return colour; });
    }

    // A line of the given thickness from (x0, y0) to (x1, y1).
    void Line(double x0, double y0, double x1, double y1, double thickness, const stColour& colour)
    {
        const int left = static_cast<int>(std::min(x0, x1) - thickness) - 1;
        const int top = static_cast<int>(std::min(y0, y1) - thickness) - 1;
        const int width = static_cast<int>(std::fabs(x1 - x0) + 2 * thickness) + 3;
        const int height = static_cast<int>(std::fabs(y1 - y0) + 2 * thickness) + 3;
        Shape(
            left, top, width, height,
            [=](double x, double y)
            {
                const double dx = x1 - x0, dy = y1 - y0;
                const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
                return thickness / 2 - std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
            },
            [=](double, double) { return colour; });
    }

    // An arc of a ring: centre, radius, thickness, from and to (radians).
    void Arc(double cx, double cy, double radius, double thickness, double from, double to, const stColour& colour)
    {
        const int reach = static_cast<int>(radius + thickness) + 2;
        Shape(
            static_cast<int>(cx) - reach, static_cast<int>(cy) - reach, 2 * reach, 2 * reach,
            [=](double x, double y)
            {
                const double angle = std::atan2(y - cy, x - cx);
                if (angle < from || angle > to)
                    return -1.0;
                return thickness / 2 - std::fabs(std::hypot(x - cx, y - cy) - radius);
            },
            [=](double, double) { return colour; });
    }

    void Text(const char* text, int size, int cx, int cy, const stColour& colour)
    {
        TTF_Font* font = TTF_OpenFont(BOLD_FONT, size);
        if (!font)
            return;
        const SDL_Color ink = {static_cast<Uint8>(colour.r), static_cast<Uint8>(colour.g), static_cast<Uint8>(colour.b),
                               255};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text, ink);
        if (rendered)
        {
            SDL_Surface* words = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
            for (int y = 0; y < words->h; ++y)
                for (int x = 0; x < words->w; ++x)
                {
                    const Uint8* p = static_cast<const Uint8*>(words->pixels) + y * words->pitch + x * 4;
                    if (p[3])
                        Blend(cx - words->w / 2 + x, cy - words->h / 2 + y, {p[0], p[1], p[2], 255}, p[3] / 255.0);
                }
            SDL_FreeSurface(words);
            SDL_FreeSurface(rendered);
        }
        TTF_CloseFont(font);
    }

    // Text with a rim of another colour around its letters, so that it reads
    // over any picture.
    void RimmedText(const char* text, int size, int cx, int cy, const stColour& colour, const stColour& rim, int width)
    {
        for (int dy = -width; dy <= width; ++dy)
            for (int dx = -width; dx <= width; ++dx)
                if ((dx || dy) && dx * dx + dy * dy <= width * width + 1)
                    Text(text, size, cx + dx, cy + dy, rim);
        Text(text, size, cx, cy, colour);
    }

    bool Save(const std::string& path) const { return IMG_SavePNG(m_surface, path.c_str()) == 0; }

private:
    void Blend(int x, int y, const stColour& colour, double cover)
    {
        if (x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h)
            return;
        Uint8* p = static_cast<Uint8*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
        const double a = colour.a / 255.0 * cover;
        const double under = p[3] / 255.0;
        const double out = a + under * (1.0 - a);
        if (out <= 0.0)
            return;
        const int parts[3] = {colour.r, colour.g, colour.b};
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<Uint8>(std::lround((parts[i] * a + p[i] * under * (1.0 - a)) / out));
        p[3] = static_cast<Uint8>(std::lround(out * 255.0));
    }

    SDL_Surface* m_surface;
};

bool DrawLogo(const std::string& folder)
{
    CPicture picture(320, 120);
    picture.RoundedBox(0, 0, 320, 120, 18, {40, 70, 140, 235}, {20, 35, 80, 235});
    // A little stack of blocks, the middle one tipping over.
    picture.TurnedSquare(36, 86, 24, 0.0, {230, 160, 50, 255});
    picture.TurnedSquare(62, 86, 24, 0.0, {80, 180, 90, 255});
    picture.TurnedSquare(50, 58, 24, 0.35, {210, 70, 60, 255});
    picture.Text("Wobbleton", 36, 196, 60, {255, 225, 90, 255});
    return picture.Save(folder + "/Logo.png");
}

bool DrawMenu(const std::string& folder)
{
    CPicture picture(256, 128);
    picture.RoundedBox(2, 2, 196, 46, 12, {70, 120, 210, 255}, {35, 65, 150, 255});
    picture.RoundedBox(2, 52, 196, 46, 12, {110, 170, 250, 255}, {60, 110, 210, 255});
    picture.RoundedBox(0, 100, 256, 28, 6, {15, 20, 40, 200}, {15, 20, 40, 200});
    return picture.Save(folder + "/Menu.png");
}

void Speaker(CPicture& picture, double left, const stColour& colour)
{
    picture.Shape(
        static_cast<int>(left), 6, 16, 20,
        [=](double x, double y)
        {
            // A box and a cone opening to the right.
            const double u = x - left;
            const double v = std::fabs(y - 16.0);
            if (u < 1 || u > 15)
                return -1.0;
            return u < 6 ? 3.5 - v : 3.5 + (u - 6) * 0.8 - v;
        },
        [=](double, double) { return colour; });
}

bool DrawSoundToggle(const std::string& folder)
{
    CPicture picture(64, 32);
    const stColour on = {120, 220, 120, 255};
    const stColour off = {230, 100, 90, 255};
    picture.RoundedBox(0, 0, 32, 32, 6, {30, 40, 60, 220}, {30, 40, 60, 220});
    Speaker(picture, 4, on);
    picture.Arc(17, 16, 7, 2, -0.9, 0.9, on);
    picture.Arc(17, 16, 11, 2, -0.9, 0.9, on);
    picture.RoundedBox(32, 0, 32, 32, 6, {30, 40, 60, 220}, {30, 40, 60, 220});
    Speaker(picture, 36, off);
    picture.Line(52, 10, 60, 22, 2.5, off);
    picture.Line(60, 10, 52, 22, 2.5, off);
    return picture.Save(folder + "/SoundToggle.png");
}

bool DrawSpinner(const std::string& folder)
{
    CPicture picture(320, 40);
    for (int frame = 0; frame < 8; ++frame)
    {
        // A block turning an eighth of a turn a frame, its marked corner
        // showing the turn.
        const double angle = frame * PI / 4.0;
        const double cx = frame * 40 + 20;
        picture.TurnedSquare(cx, 20, 24, angle, {230, 170, 60, 255});
        // The corner that starts at the top left, a little way in.
        const double corner = angle - 3.0 * PI / 4.0;
        picture.Disc(cx + 11 * std::cos(corner), 20 + 11 * std::sin(corner), 3.5, {250, 245, 230, 255});
    }
    return picture.Save(folder + "/Spinner.png");
}
}

void Clock(CPicture& picture, double cx, double cy, double radius)
{
    picture.Disc(cx, cy, radius, {240, 240, 230, 255});
    picture.Arc(cx, cy, radius - 1.5, 3, -PI, PI, {60, 60, 80, 255});
    picture.Line(cx, cy, cx, cy - radius * 0.6, radius * 0.15, {60, 60, 80, 255});
    picture.Line(cx, cy, cx + radius * 0.45, cy, radius * 0.15, {60, 60, 80, 255});
}

void Coin(CPicture& picture, double cx, double cy, double radius)
{
    picture.Disc(cx, cy, radius, {200, 140, 30, 255});
    picture.Disc(cx, cy, radius * 0.8, {245, 200, 60, 255});
    picture.Line(cx - radius * 0.2, cy - radius * 0.45, cx - radius * 0.2, cy + radius * 0.45, radius * 0.18,
                 {255, 235, 150, 255});
}

// The arrow of a swing: a curve over the top with its head on the right.
void SwingArrow(CPicture& picture, double cx, double cy, double radius, const stColour& colour)
{
    picture.Arc(cx, cy, radius, radius * 0.14, -PI * 0.95, -PI * 0.1, colour);
    const double tipX = cx + radius * std::cos(-PI * 0.1);
    const double tipY = cy + radius * std::sin(-PI * 0.1);
    picture.Line(tipX, tipY, tipX - radius * 0.35, tipY - radius * 0.2, radius * 0.14, colour);
    picture.Line(tipX, tipY, tipX + radius * 0.05, tipY - radius * 0.4, radius * 0.14, colour);
}

// The HUD: images laid in rows as the set lists them.
bool DrawHud(const std::string& folder)
{
    CPicture picture(1024, 256);
    picture.RoundedBox(0, 0, 800, 60, 14, {25, 35, 65, 215}, {15, 20, 40, 215});
    // The target view's frame: a border with a clear middle.
    picture.Shape(
        800, 0, 170, 170,
        [](double x, double y)
        {
            const double u = std::fabs(x - 885.0), v = std::fabs(y - 85.0);
            const double outside = 85.0 - std::max(u, v);
            const double inside = std::max(u, v) - 77.0;
            return std::min(outside, inside);
        },
        [](double, double) {
            return stColour{200, 170, 90, 255};
        });
    picture.RoundedBox(0, 170, 90, 40, 10, {90, 130, 200, 255}, {45, 75, 150, 255});
    picture.RoundedBox(90, 170, 140, 40, 10, {90, 180, 110, 255}, {45, 120, 60, 255});
    Clock(picture, 90 + 22, 190, 13);
    // Level: a flag; moves: a swing; gold: a coin; clock.
    picture.Line(240, 176, 240, 204, 3, {230, 230, 230, 255});
    picture.Shape(
        241, 176, 24, 16,
        [](double x, double y) { return std::min(12.0 - std::fabs(y - 183.0) - (x - 241) * 0.4, x - 241.0); },
        [](double, double) {
            return stColour{220, 70, 60, 255};
        });
    picture.TurnedSquare(290, 198, 12, 0.0, {230, 160, 50, 255});
    SwingArrow(picture, 290, 192, 12, {240, 240, 240, 255});
    Coin(picture, 330, 190, 15);
    Clock(picture, 370, 190, 15);
    picture.RoundedBox(390, 170, 126, 52, 12, {235, 80, 60, 240}, {180, 40, 30, 240});
    picture.Text("!", 34, 453, 196, {255, 240, 200, 255});
    return picture.Save(folder + "/HUD.png");
}

bool DrawImageClips(const std::string& folder)
{
    CPicture picture(512, 512);
    picture.RoundedBox(0, 0, 280, 170, 16, {245, 235, 205, 245}, {225, 210, 170, 245});
    // The OK button's word is its own text, drawn over this.
    picture.RoundedBox(280, 0, 76, 30, 8, {90, 180, 110, 255}, {45, 120, 60, 255});
    // Pick: a block with the arrow cursor on it.
    picture.TurnedSquare(48, 218, 44, 0.0, {230, 160, 50, 255});
    picture.Shape(
        40, 200, 40, 40,
        [](double x, double y) {
            return std::min({x - 52.0, (y - 212.0) - (x - 52.0) * 0.5, 24.0 - (y - 212.0) - (x - 52.0) * 0.4});
        },
        [](double, double) {
            return stColour{250, 250, 250, 255};
        });
    // Swing: a block and the arc it swings over.
    picture.TurnedSquare(150, 232, 34, 0.0, {80, 180, 90, 255});
    SwingArrow(picture, 150, 222, 34, {60, 60, 80, 255});
    // Target: a small board of cells.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            picture.TurnedSquare(216 + column * 24, 194 + row * 24, 20, 0.0,
                                 (row + column) % 2 ? stColour{80, 180, 90, 255} : stColour{210, 70, 60, 255});
    Coin(picture, 318, 210, 22);
    Coin(picture, 350, 232, 22);
    Clock(picture, 432, 218, 38);
    return picture.Save(folder + "/ImageClips.png");
}

// The mini-games' icons: the air-balloon games' pieces.
bool DrawMiniGames(const std::string& folder)
{
    CPicture picture(40, 40);
    // A little balloon over its basket.
    picture.Disc(20, 15, 12, {220, 80, 60, 255});
    picture.Arc(20, 15, 8, 2, -PI, PI, {250, 200, 80, 255});
    picture.Line(12, 24, 16, 32, 1.5, {90, 60, 30, 255});
    picture.Line(28, 24, 24, 32, 1.5, {90, 60, 30, 255});
    picture.RoundedBox(14, 31, 12, 8, 2, {170, 110, 50, 255}, {120, 75, 30, 255});
    return picture.Save(folder + "/MiniGames.png");
}

// An island scene for the theme screens and the cut scenes: sky, sea, an
// island with a palm and a little stack of blocks; hue turns the sky and
// tilt leans the top block.
void IslandScene(CPicture& picture, int left, int top, int width, int height, const stColour& sky, double tilt,
                 bool night)
{
    picture.RoundedBox(left, top, width, height, 6, sky, {sky.r / 2 + 100, sky.g / 2 + 110, sky.b / 2 + 120, 255});
    if (night)
        for (int i = 0; i < 12; ++i)
            picture.Disc(left + (i * 37) % width, top + 6 + (i * 23) % (height / 3), 1.2, {255, 250, 220, 255});
    else
        picture.Disc(left + width * 0.8, top + height * 0.22, height * 0.1, {255, 230, 120, 255});
    const int sea = top + height * 2 / 3;
    picture.RoundedBox(left, sea, width, top + height - sea, 4, {50, 110, 180, 255}, {20, 60, 120, 255});
    // The island.
    picture.Shape(
        left, sea - height / 6, width, height / 6 + 4,
        [=](double x, double y)
        {
            // A mound: above the sea line, under a curve highest in the middle.
            const double u = (x - (left + width * 0.45)) / (width * 0.3);
            return std::min(y - (sea - (height / 6.0) * (1.0 - u * u)), sea + 2.0 - y);
        },
        [](double, double) {
            return stColour{225, 200, 130, 255};
        });
    // The palm.
    const double palmX = left + width * 0.3;
    picture.Line(palmX, sea - height * 0.08, palmX + width * 0.03, sea - height * 0.35, width * 0.018,
                 {120, 80, 40, 255});
    for (int leaf = 0; leaf < 5; ++leaf)
    {
        const double a = -PI + leaf * PI / 4;
        picture.Line(palmX + width * 0.03, sea - height * 0.35, palmX + width * 0.03 + std::cos(a) * width * 0.08,
                     sea - height * 0.35 + std::sin(a) * height * 0.06 + height * 0.04, width * 0.015,
                     {60, 150, 70, 255});
    }
    // The blocks, the top one leaning.
    const double blockX = left + width * 0.55;
    const double size = height * 0.1;
    picture.TurnedSquare(blockX, sea - height * 0.06 - size / 2, size, 0.0, {230, 160, 50, 255});
    picture.TurnedSquare(blockX + size, sea - height * 0.06 - size / 2, size, 0.0, {80, 180, 90, 255});
    picture.TurnedSquare(blockX + size / 2, sea - height * 0.06 - size * 1.5, size, tilt, {210, 70, 60, 255});
}

// One picture a sector for the theme screens, top to bottom.
bool DrawThemeScreens(const std::string& folder)
{
    const stColour skies[] = {{120, 190, 240, 255}, {110, 170, 120, 255}, {170, 160, 210, 255}, {240, 170, 110, 255}};
    CPicture picture(250, 520);
    for (int i = 0; i < 4; ++i)
        IslandScene(picture, 0, i * 130, 250, 130, skies[i], 0.2 * i, false);
    return picture.Save(folder + "/ThemeScreens.png");
}

// Three pictures a cut scene, a row each: the blocks settle, wobble or shine.
bool DrawCutScenes(const std::string& folder)
{
    const stColour skies[] = {{140, 200, 245, 255}, {100, 160, 110, 255}, {150, 140, 200, 255}, {40, 50, 100, 255}};
    CPicture picture(720, 640);
    for (int scene = 0; scene < 4; ++scene)
        for (int shot = 0; shot < 3; ++shot)
            IslandScene(picture, shot * 240, scene * 160, 240, 160, skies[scene], (shot - 1) * 0.4, scene == 3);
    return picture.Save(folder + "/CutScenes.png");
}

// A little stack of three blocks, the top one leaning: the game's emblem.
void BlockStack(CPicture& picture, double cx, double bottom, double size)
{
    picture.TurnedSquare(cx - size * 0.55, bottom - size / 2, size, 0.0, {230, 160, 50, 255});
    picture.TurnedSquare(cx + size * 0.55, bottom - size / 2, size, 0.0, {80, 180, 90, 255});
    picture.TurnedSquare(cx, bottom - size * 1.55, size, 0.35, {210, 70, 60, 255});
}

// The two splash images of the logos screen: the makers' mark, then the
// game's name.
bool DrawSplashes(const std::string& folder)
{
    CPicture studio(400, 200);
    studio.RoundedBox(0, 0, 400, 200, 24, {245, 225, 150, 255}, {225, 190, 95, 255});
    studio.RoundedBox(8, 8, 384, 184, 18, {250, 235, 175, 255}, {235, 205, 120, 255});
    // A block balanced on its corner over a bar.
    studio.Line(150, 112, 250, 112, 6, {60, 40, 20, 255});
    studio.TurnedSquare(200, 78, 42, 0.785, {60, 40, 20, 255});
    studio.Text("Quorrel Games", 30, 200, 145, {60, 40, 20, 255});
    studio.Text("presents", 16, 200, 176, {110, 80, 40, 255});
    CPicture title(400, 200);
    title.RoundedBox(0, 0, 400, 200, 24, {90, 160, 220, 255}, {40, 80, 150, 255});
    BlockStack(title, 200, 92, 34);
    title.RimmedText("Wobbleton", 56, 200, 138, {255, 225, 90, 255}, {40, 30, 20, 255}, 2);
    title.Text("a puzzle of swinging blocks", 16, 200, 180, {235, 240, 250, 255});
    return studio.Save(folder + "/SplashStudio.png") && title.Save(folder + "/SplashTitle.png");
}

// The world map's ground, 800 by 600 from top: the sea the sectors lie in,
// deeper towards the bottom, with the marks of its waves scattered over it,
// a wooden rim round the screen and a compass in the bottom left corner,
// beside the map's button.
void MapSea(CPicture& picture, int top)
{
    picture.RoundedBox(0, top, 800, 600, 1, {60, 125, 175, 255}, {30, 85, 135, 255});
    const stColour foam = {150, 200, 230, 190};
    // The same scatter each time the picture is drawn: rows of waves, each
    // row shifted and each wave nudged by its place.
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 14; ++column)
        {
            const int nudge = (row * 7 + column * 13) % 11;
            const double x = column * 60 + (row % 2) * 30 + nudge * 2;
            const double y = top + 14 + row * 30 + nudge;
            for (int crest = 0; crest < 2; ++crest)
                picture.Arc(x + crest * 11, y, 6, 2, -2.6, -0.55, foam);
        }
    const stColour wood = {120, 85, 45, 255};
    const stColour grain = {70, 45, 20, 255};
    // Lines through the pixels' middles cover them whole, the corners too:
    // nothing under the picture shows through its edge.
    for (const int inset : {0, 1, 2, 3, 4, 5})
    {
        const stColour& colour = inset == 0 || inset == 5 ? grain : wood;
        const double near = inset + 0.5, right = 799.5 - inset, bottom = top + 599.5 - inset;
        picture.Line(near, top + near, right, top + near, 1, colour);
        picture.Line(near, bottom, right, bottom, 1, colour);
        picture.Line(near, top + near, near, bottom, 1, colour);
        picture.Line(right, top + near, right, bottom, 1, colour);
    }
    // The compass: a pale disc, its four points, the north one red.
    const double cx = 60, cy = top + 568, reach = 22;
    picture.Disc(cx, cy, reach, {235, 225, 190, 230});
    picture.Arc(cx, cy, reach, 2, -PI - 0.1, PI + 0.1, grain);
    const auto point = [&](double angle, double length, const stColour& colour)
    {
        const double c = std::cos(angle), s = std::sin(angle);
        picture.Shape(
            static_cast<int>(cx - reach), static_cast<int>(cy - reach), static_cast<int>(2 * reach) + 1,
            static_cast<int>(2 * reach) + 1,
            [=](double x, double y)
            {
                // A thin diamond from the centre out along the angle.
                const double along = (x - cx) * c + (y - cy) * s;
                const double across = std::fabs(-(x - cx) * s + (y - cy) * c);
                if (along < 0 || along > length)
                    return -1.0;
                return (1.0 - along / length) * 5.0 - across;
            },
            [=](double, double) { return colour; });
    };
    point(-PI / 2, reach - 3, {200, 50, 40, 255});
    for (const double angle : {0.0, PI / 2, PI})
        point(angle, reach - 6, grain);
}

// The full-screen backgrounds, one under another: the main menu with the
// game's name over its buttons, the world map, free play, the loading
// screen and the shade behind panels.
bool DrawBackgrounds(const std::string& folder)
{
    CPicture picture(800, 1832);
    // The menu: a calm blue, its title and emblem above the buttons (which
    // start 200 pixels down).
    picture.RoundedBox(0, 0, 800, 600, 1, {70, 120, 170, 255}, {70, 120, 170, 255});
    picture.RoundedBox(0, 0, 800, 190, 1, {60, 105, 155, 255}, {70, 120, 170, 255});
    BlockStack(picture, 75, 170, 40);
    BlockStack(picture, 725, 170, 40);
    picture.RimmedText("Wobbleton", 84, 400, 100, {255, 225, 90, 255}, {40, 30, 20, 255}, 3);
    MapSea(picture, 600);
    // Free play: a flat ground inside a darker rim.
    picture.RoundedBox(0, 1200, 32, 24, 1, {100, 70, 120, 255}, {100, 70, 120, 255});
    picture.RoundedBox(2, 1202, 28, 20, 1, {150, 110, 170, 255}, {150, 110, 170, 255});
    // Loading: its word under the turning block of the spinner.
    picture.RoundedBox(0, 1224, 800, 600, 1, {20, 20, 30, 255}, {20, 20, 30, 255});
    picture.TurnedSquare(400, 1224 + 250, 48, 0.35, {230, 170, 60, 255});
    picture.Text("Loading\xE2\x80\xA6", 40, 400, 1224 + 340, {240, 235, 220, 255});
    picture.RoundedBox(0, 1824, 8, 8, 1, {0, 0, 0, 140}, {0, 0, 0, 140});
    return picture.Save(folder + "/Backgrounds.png");
}

// A padlock, for a sector not yet open.
void Padlock(CPicture& picture, double cx, double cy, double size, const stColour& colour)
{
    picture.Arc(cx, cy - size * 0.35, size * 0.3, size * 0.12, -3.15, 0.0, colour);
    picture.Line(cx - size * 0.3, cy - size * 0.35, cx - size * 0.3, cy - size * 0.1, size * 0.12, colour);
    picture.Line(cx + size * 0.3, cy - size * 0.35, cx + size * 0.3, cy - size * 0.1, size * 0.12, colour);
    picture.RoundedBox(static_cast<int>(cx - size * 0.45), static_cast<int>(cy - size * 0.1),
                       static_cast<int>(size * 0.9), static_cast<int>(size * 0.65), size * 0.1, colour, colour);
}

// A tick, for a sector done.
void Tick(CPicture& picture, double cx, double cy, double size, const stColour& colour)
{
    picture.Line(cx - size * 0.45, cy, cx - size * 0.1, cy + size * 0.35, size * 0.18, colour);
    picture.Line(cx - size * 0.1, cy + size * 0.35, cx + size * 0.5, cy - size * 0.4, size * 0.18, colour);
}

struct stSector
{
    const char* name;
    stColour land;
};

// The world map's four sectors, each a picture of five frames: locked (grey,
// a padlock, its name and "Locked"), open and hovered (its name is the map's
// own text then), done (its name and a tick) and the final piece's frame,
// the same as open. The name stands where the map's text does, 180 pixels
// across and 45 down.
bool DrawMapSectors(const std::string& folder)
{
    const stSector sectors[] = {{"Pebble Shore", {120, 200, 120, 255}},
                                {"Tumble Woods", {220, 190, 110, 255}},
                                {"Teeter Peaks", {110, 170, 220, 255}},
                                {"Wobble Isle", {200, 130, 110, 255}}};
    const int width = 360, height = 230;
    const stColour rim = {60, 40, 20, 255};
    const stColour white = {255, 255, 255, 255};
    const stColour words = {255, 250, 230, 255};
    for (int i = 0; i < 4; ++i)
    {
        const stSector& sector = sectors[i];
        CPicture picture(width, height * 5);
        const auto land = [&](int frame, const stColour& fill, const stColour& edge)
        {
            const int top = frame * height;
            picture.RoundedBox(0, top, width, height, 28, edge, edge);
            picture.RoundedBox(4, top + 4, width - 8, height - 8, 24, fill,
                               {fill.r * 4 / 5, fill.g * 4 / 5, fill.b * 4 / 5, 255});
        };
        const auto blocks = [&](int frame)
        {
            const int top = frame * height;
            BlockStack(picture, width * 0.5, top + height * 0.8, 26);
        };
        const stColour grey = {120, 120, 125, 255};
        land(0, grey, {70, 70, 75, 255});
        Padlock(picture, width * 0.5, height * 0.55, 60, {60, 60, 65, 255});
        picture.RimmedText(sector.name, 24, 180, 45, {225, 225, 225, 255}, {50, 50, 55, 255}, 1);
        picture.Text("Locked", 18, 180, static_cast<int>(height * 0.84), {235, 235, 235, 255});
        land(1, sector.land, rim);
        blocks(1);
        land(2, sector.land, white);
        blocks(2);
        const stColour done = {sector.land.r * 3 / 5, sector.land.g * 3 / 5, sector.land.b * 3 / 5, 255};
        land(3, done, rim);
        picture.RimmedText(sector.name, 24, 180, 3 * height + 45, words, {40, 30, 20, 255}, 1);
        Tick(picture, width * 0.5, 3 * height + height * 0.58, 56, {250, 240, 170, 255});
        picture.Text("Done", 18, 180, 3 * height + static_cast<int>(height * 0.84), words);
        land(4, sector.land, rim);
        blocks(4);
        if (!picture.Save(folder + "/MapSector" + std::to_string(i + 1) + ".png"))
            return false;
    }
    return true;
}

// The golden block where the four sectors meet: a diamond, clear in its
// corners so the sectors show round it, and across its waist, in the gap
// between the map's two rows of sectors, the piece's name, where the map's
// own text stands while the piece is open; its marks stand above the name
// and its "Locked" below it. Five frames as the sectors have.
bool DrawGoldenBlock(const std::string& folder)
{
    const int width = 200, height = 170, size = 120;
    const double cx = width / 2.0;
    const double waist = size / 2.0;
    const double mark = waist - 30;
    CPicture picture(width, height * 5);
    const auto diamond = [&](int frame, const stColour& edge, const stColour& fill)
    {
        const double cy = frame * height + waist;
        picture.TurnedSquare(cx, cy, size * 0.7, 0.785, edge);
        picture.TurnedSquare(cx, cy, size * 0.7 - 8, 0.785, fill);
    };
    const auto name = [&](int frame, const stColour& colour)
    {
        picture.RimmedText("The Golden Block", 16, width / 2, static_cast<int>(frame * height + waist), colour,
                           {40, 30, 20, 255}, 1);
    };
    diamond(0, {70, 70, 75, 255}, {120, 120, 125, 255});
    Padlock(picture, cx, mark + 4, 26, {60, 60, 65, 255});
    picture.Text("Locked", 12, width / 2, static_cast<int>(waist + 24), {235, 235, 235, 255});
    name(0, {225, 225, 225, 255});
    diamond(1, {60, 40, 20, 255}, {240, 200, 70, 255});
    diamond(2, {255, 255, 255, 255}, {250, 215, 90, 255});
    diamond(3, {60, 40, 20, 255}, {170, 140, 50, 255});
    Tick(picture, cx, 3 * height + mark, 30, {250, 240, 170, 255});
    name(3, {255, 250, 230, 255});
    diamond(4, {255, 255, 255, 255}, {255, 230, 80, 255});
    for (int ray = 0; ray < 4; ++ray)
    {
        const double a = ray * PI / 2 + PI / 4;
        const double cy = 4 * height + mark;
        picture.Line(cx, cy, cx + std::cos(a) * 20, cy + std::sin(a) * 20, 3, {255, 250, 210, 255});
    }
    name(4, {255, 250, 230, 255});
    for (int frame = 1; frame < 5; frame += 3)
        picture.TurnedSquare(cx, frame * height + mark, 20, 0.0, {255, 240, 150, 255});
    return picture.Save(folder + "/MapSector5.png");
}

// The crazy collects' entry panel: the panel's frame and its heading, the
// game's words below it being the layout's text.
bool DrawCrazyCollects(const std::string& folder)
{
    CPicture picture(500, 260);
    picture.RoundedBox(0, 0, 500, 260, 1, {120, 90, 50, 255}, {120, 90, 50, 255});
    picture.RoundedBox(12, 12, 476, 236, 1, {240, 225, 190, 255}, {240, 225, 190, 255});
    picture.Text("Crazy Collects!", 30, 250, 44, {60, 40, 20, 255});
    for (int coin = 0; coin < 2; ++coin)
        Coin(picture, coin ? 420 : 80, 44, 14);
    return picture.Save(folder + "/CrazyCollects.png");
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: DrawImageSets FOLDER\n");
        return 2;
    }
    if (TTF_Init() != 0)
    {
        std::fprintf(stderr, "DrawImageSets: the font library cannot start: %s\n", TTF_GetError());
        return 1;
    }
    const std::string folder = argv[1];
    const bool drawn = DrawLogo(folder) && DrawMenu(folder) && DrawSoundToggle(folder) && DrawSpinner(folder) &&
                       DrawHud(folder) && DrawImageClips(folder) && DrawMiniGames(folder) && DrawThemeScreens(folder) &&
                       DrawCutScenes(folder) && DrawSplashes(folder) && DrawBackgrounds(folder) &&
                       DrawMapSectors(folder) && DrawGoldenBlock(folder) && DrawCrazyCollects(folder);
    TTF_Quit();
    if (!drawn)
    {
        std::fprintf(stderr, "DrawImageSets: cannot write the pictures into %s: %s\n", folder.c_str(), IMG_GetError());
        return 1;
    }
    return 0;
}
