#include "engine/Label.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <set>

#include "engine/FileUtils.h"
#include "engine/FontRasterizer.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Utf8.h"

namespace engine {

namespace {
// The game's only font; the "system font" is the same Hangul face.
const char* const BUNDLED_FONT = "fonts/BMJUA_ttf.ttf";
// Stands in while the bundled font has not been built into the resources yet.
const char* const FALLBACK_FONT = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

std::string resolveFont(const std::string& fontFile) {
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (!path.empty())
        return path;
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> lock(mutex);
    if (reported.insert(fontFile).second)
        log(LogLevel::Warning, "label: font \"" + fontFile + "\" not found, using " + FALLBACK_FONT);
    return FALLBACK_FONT;
}

// The word's characters as the decoder steps through it; a malformed sequence is kept, as one.
std::vector<std::string> splitCharacters(const std::string& word) {
    std::vector<std::string> chars;
    for (size_t i = 0; i < word.size();) {
        const size_t n = decodeUtf8(word, i).length;
        chars.push_back(word.substr(i, n));
        i += n;
    }
    return chars;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    return parts;
}

int toPixels(float v) {
    return static_cast<int>(std::ceil(v - 1e-3f));
}

// The widest a line may be drawn when the label fits its lines into fitWidth; 0 for no limit.
int fitLimit(float fitWidth) {
    return fitWidth > 0.f ? std::max(1, static_cast<int>(std::floor(fitWidth + 1e-3f))) : 0;
}

// line squeezed to width columns, its rows kept: each new column is the area-weighted mean of the columns it
// covers, in premultiplied alpha so that an outline's colour does not bleed into the transparent edge.
Image narrowed(const Image& line, int width) {
    const int from = line.getWidth();
    const int rows = line.getHeight();
    const double step = static_cast<double>(from) / width;
    const std::vector<uint8_t>& src = line.getData();
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(rows) * 4, 0);
    for (int x = 0; x < width; ++x) {
        const double begin = x * step;
        const double end = std::min(static_cast<double>(from), begin + step);
        for (int y = 0; y < rows; ++y) {
            double sum[4] = {0, 0, 0, 0};
            for (int sx = static_cast<int>(begin); sx < from && sx < end; ++sx) {
                const double weight = std::min<double>(sx + 1, end) - std::max<double>(sx, begin);
                const uint8_t* p = &src[(static_cast<size_t>(y) * from + sx) * 4];
                const double alpha = p[3] * weight;
                for (int c = 0; c < 3; ++c)
                    sum[c] += p[c] * alpha;
                sum[3] += alpha;
            }
            uint8_t* q = &out[(static_cast<size_t>(y) * width + x) * 4];
            if (sum[3] <= 0)
                continue;
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<uint8_t>(std::lround(sum[c] / sum[3]));
            q[3] = static_cast<uint8_t>(std::lround(std::min(255.0, sum[3] / (end - begin))));
        }
    }
    Image image;
    image.initWithRawData(width, rows, std::move(out));
    return image;
}
} // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return finishCreate(new (std::nothrow) Label(), [&](Label* label) {
        return label->initWithFont(text, fontFile, fontSize, dimensions, hAlign, vAlign);
    });
}

// The requested font name is ignored and the bundled font is used.
Label* Label::createWithSystemFont(const std::string& text, const std::string& /*fontName*/, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createWithTTF(text, BUNDLED_FONT, fontSize, dimensions, hAlign, vAlign);
}

Label::~Label() {
    if (m_texture)
        m_texture->release();
}

bool Label::initWithFont(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                         TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Node::init())
        return false;
    if (!FontRasterizer::current()) {
        log(LogLevel::Error, "label: no font rasterizer installed");
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_fontPath = resolveFont(fontFile);
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    m_text = text;
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == m_text)
        return;
    // The dialogue types its line one character at a time: only what the new characters change is laid out.
    if (m_dimensions.width > 0.f && text.size() > m_text.size() && text.compare(0, m_text.size(), m_text) == 0) {
        appendText(text.substr(m_text.size()));
        return;
    }
    m_text = text;
    layout();
}

void Label::setFitWidth(float width) {
    m_fitWidth = std::max(width, 0.f);
    updateContentSize();
    m_dirty = true;
}

void Label::setTextColor(const Color4B& color) {
    if (color == m_textColor)
        return;
    m_textColor = color;
    m_dirty = true;
}

void Label::setDimensions(float width, float height) {
    m_dimensions = Size(width, height);
    layout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    m_hAlign = alignment;
    m_dirty = true;
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    m_vAlign = alignment;
    m_dirty = true;
}

// The outline widens each line and adds to the line height, so the text has to be wrapped again.
// Negative widths count as zero.
void Label::enableOutline(const Color4B& color, int width) {
    m_outlineColor = color;
    m_outlineWidth = std::max(width, 0);
    layout();
}

int Label::measure(const std::string& line) const {
    auto rasterizer = FontRasterizer::current();
    const int size = static_cast<int>(std::lround(m_fontSize));
    return rasterizer ? rasterizer->measureLine(m_fontPath, size, line, m_outlineWidth) : 0;
}

void Label::wrapParagraph(const std::string& paragraph, float width, std::vector<std::string>& out) const {
    const int limit = toPixels(width);
    std::string line;
    for (const std::string& word : split(paragraph, ' ')) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(candidate) <= limit) {
            line = candidate;
            continue;
        }
        if (!line.empty())
            out.push_back(line);
        line.clear();
        if (measure(word) <= limit) {
            line = word;
            continue;
        }
        // A word wider than the line (Hangul runs often are): break it between characters.
        for (const std::string& ch : splitCharacters(word)) {
            if (!line.empty() && measure(line + ch) > limit) {
                out.push_back(line);
                line.clear();
            }
            line += ch;
        }
    }
    out.push_back(line);
}

void Label::pushLine(const std::string& line, int width) {
    m_lines.push_back(line);
    m_lineWidths.push_back(width);
}

// The same wrapping as wrapParagraph, kept at the end of the text: a new character changes only the last word,
// which is placed again from where it stood; a word already broken by character takes just the one step more.
void Label::appendText(const std::string& tail) {
    const int limit = toPixels(m_dimensions.width);
    WrapEnd& end = m_wrapEnd;
    if (!end.valid) {
        // First typing since a full layout: walk the text so far through the same steps.
        const std::string text = m_text;
        m_text.clear();
        m_lines.clear();
        m_lineWidths.clear();
        end = WrapEnd();
        end.valid = true;
        appendText(text);
    }
    // A character cut in two by the earlier text would join up again: lay the whole text out.
    if (!end.lastCharacterWhole) {
        m_text += tail;
        layout();
        return;
    }
    // Characters as wrapParagraph splits them (a separator never continues one); the last may be cut off.
    for (size_t i = 0; i < tail.size();) {
        const Utf8Sequence step = decodeUtf8(tail, i);
        end.lastCharacterWhole = !step.cutOff;
        appendCharacter(tail.substr(i, step.length), limit);
        i += step.length;
    }
    m_text += tail;
    updateContentSize();
    m_dirty = true;
}

void Label::appendCharacter(const std::string& ch, int limit) {
    WrapEnd& end = m_wrapEnd;
    const auto startParagraph = [&] {
        // Its first word is empty, on an empty line.
        end.linesBeforeWord = m_lines.size();
        end.lineBeforeWord.clear();
        end.lineBeforeWordWidth = 0;
        end.word.clear();
        end.placement = WordPlacement::Joined;
        pushLine(std::string(), 0);
    };
    if (m_lines.empty())
        startParagraph();
    if (ch == "\n") {
        startParagraph();
    } else if (ch == " ") {
        end.linesBeforeWord = m_lines.size() - 1;
        end.lineBeforeWord = m_lines.back();
        end.lineBeforeWordWidth = m_lineWidths.back();
        end.word.clear();
        end.placement = WordPlacement::Joined;
        placeLastWord(std::string(), limit);
    } else {
        end.word += ch;
        placeLastWord(ch, limit);
    }
}

void Label::placeLastWord(const std::string& added, int limit) {
    WrapEnd& end = m_wrapEnd;
    const std::string& before = end.lineBeforeWord;
    const auto restart = [&] {
        m_lines.resize(end.linesBeforeWord);
        m_lineWidths.resize(end.linesBeforeWord);
        if (!before.empty())
            pushLine(before, end.lineBeforeWordWidth);
    };
    // A line never gets narrower for a character more, so a word that stopped fitting somewhere does not fit
    // there again: only the next place wrapParagraph would try is measured.
    if (end.placement == WordPlacement::Joined) {
        const std::string candidate = before.empty() ? end.word : before + " " + end.word;
        const int width = measure(candidate);
        if (width <= limit) {
            m_lines.back() = candidate;
            m_lineWidths.back() = width;
            return;
        }
        const int wordWidth = measure(end.word);
        restart();
        if (wordWidth <= limit) {
            pushLine(end.word, wordWidth);
            end.placement = WordPlacement::OwnLine;
            return;
        }
        // Too wide at once: broken from its first character, as wrapParagraph does.
        pushLine(std::string(), 0);
        for (const std::string& ch : splitCharacters(end.word))
            breakIntoOpenLine(ch, limit);
        end.placement = WordPlacement::Broken;
        return;
    }
    if (end.placement == WordPlacement::OwnLine) {
        const int wordWidth = measure(end.word);
        if (wordWidth <= limit) {
            m_lines.back() = end.word;
            m_lineWidths.back() = wordWidth;
            return;
        }
        // Every shorter part of the word fitted, so breaking it by character keeps it whole on its line and
        // starts the next line with the new character.
        pushLine(added, measure(added));
        end.placement = WordPlacement::Broken;
        return;
    }
    breakIntoOpenLine(added, limit);
}

void Label::breakIntoOpenLine(const std::string& ch, int limit) {
    std::string& line = m_lines.back();
    if (line.empty()) {
        line = ch;
        m_lineWidths.back() = measure(line);
        return;
    }
    std::string joined = line + ch;
    const int width = measure(joined);
    if (width > limit) {
        pushLine(ch, measure(ch));
        return;
    }
    line = std::move(joined);
    m_lineWidths.back() = width;
}

void Label::updateContentSize() {
    const int limit = fitLimit(m_fitWidth);
    int widest = 0;
    for (int width : m_lineWidths)
        widest = std::max(widest, limit > 0 ? std::min(width, limit) : width);
    const float textHeight = static_cast<float>(m_lineHeight * static_cast<int>(m_lines.size()));
    setContentSize(Size(m_dimensions.width > 0.f ? m_dimensions.width : static_cast<float>(widest),
                        m_dimensions.height > 0.f ? m_dimensions.height : textHeight));
}

void Label::layout() {
    m_wrapEnd.valid = false;
    m_lines.clear();
    m_lineWidths.clear();
    auto rasterizer = FontRasterizer::current();
    const int size = static_cast<int>(std::lround(m_fontSize));
    m_lineHeight = rasterizer ? rasterizer->lineHeight(m_fontPath, size) + 2 * m_outlineWidth : 0;
    if (!m_text.empty()) {
        for (const std::string& paragraph : split(m_text, '\n')) {
            if (m_dimensions.width > 0.f) {
                wrapParagraph(paragraph, m_dimensions.width, m_lines);
            } else {
                m_lines.push_back(paragraph);
            }
        }
    }
    for (const std::string& line : m_lines)
        m_lineWidths.push_back(measure(line));
    updateContentSize();
    m_dirty = true;
}

void Label::render() {
    m_dirty = false;
    if (m_texture) {
        m_texture->release();
        m_texture = nullptr;
    }
    const int width = toPixels(getContentSize().width);
    const int height = toPixels(getContentSize().height);
    auto rasterizer = FontRasterizer::current();
    if (!rasterizer || width <= 0 || height <= 0 || m_lines.empty())
        return;

    std::vector<uint8_t> canvas(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    const int textHeight = m_lineHeight * static_cast<int>(m_lines.size());
    int top = 0;
    if (m_vAlign == TextVAlignment::Center)
        top = (height - textHeight) / 2;
    if (m_vAlign == TextVAlignment::Bottom)
        top = height - textHeight;
    const int size = static_cast<int>(std::lround(m_fontSize));
    const int limit = fitLimit(m_fitWidth);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        Image line;
        if (!rasterizer->renderLine(m_fontPath, size, m_lines[i], m_textColor, m_outlineWidth, m_outlineColor, line))
            continue;
        if (limit > 0 && line.getWidth() > limit)
            line = narrowed(line, limit);
        int left = 0;
        if (m_hAlign == TextHAlignment::Center)
            left = (width - line.getWidth()) / 2;
        if (m_hAlign == TextHAlignment::Right)
            left = width - line.getWidth();
        const int lineTop = top + static_cast<int>(i) * m_lineHeight;
        // Lines never overlap, so a copy clipped to the canvas is all the compositing needed.
        for (int y = 0; y < line.getHeight(); ++y) {
            const int cy = lineTop + y;
            if (cy < 0 || cy >= height)
                continue;
            const int x0 = std::max(0, -left);
            const int x1 = std::min(line.getWidth(), width - left);
            if (x1 <= x0)
                continue;
            const uint8_t* src = &line.getData()[(static_cast<size_t>(y) * line.getWidth() + x0) * 4];
            uint8_t* dst = &canvas[(static_cast<size_t>(cy) * width + (left + x0)) * 4];
            std::memcpy(dst, src, static_cast<size_t>(x1 - x0) * 4);
        }
    }
    Image image;
    if (!image.initWithRawData(width, height, std::move(canvas)))
        return;
    m_texture = Texture::createWithImage(image, std::string());
    if (m_texture)
        m_texture->retain();
}

void Label::draw(Renderer& renderer, const AffineTransform& toDesign) {
    if (m_dirty)
        render();
    const uint8_t opacity = getDisplayedOpacity();
    if (!m_texture || opacity == 0)
        return;
    const Color3B tint = getDisplayedColor();
    const Size canvas = m_texture->getContentSize();
    // The canvas is whole pixels tall: keep its top on the content box's top.
    AffineTransform shift;
    shift.ty = getContentSize().height - canvas.height;
    renderer.drawTexture(*m_texture, Rect(Vec2::ZERO, canvas), canvas, toDesign.concat(shift),
                         Color4B(tint.r, tint.g, tint.b, opacity), false, false);
}

} // namespace engine
