#pragma once
// Text drawn with a TTF font, optionally in a box with alignment and line wrapping.

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Texture;

/// Horizontal alignment of lines within the label's width.
enum class TextHAlignment { Left, Center, Right };
/// Vertical alignment of the text block within the label's height.
enum class TextVAlignment { Top, Center, Bottom };

/// A text node; anchor (0.5, 0.5). Dimensions (0, 0): one line per "\n", content size = the text extent.
/// Width w and height 0: lines wrap within w, the height is the text's. (w, h): wrap within w, aligned within h.
/// The text colour (default white) is multiplied by the node's tint and opacity.
class Label : public Node {
public:
    /// A label with the TTF font at fontFile (asset name or absolute path), size in points.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    /// A label in the system font: every font name maps to the bundled Hangul font.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    ~Label() override;

    /// Sets up the font, box and text; false when no font rasterizer is installed.
    bool initWithFont(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                      TextHAlignment hAlign, TextVAlignment vAlign);

    /// Replaces the text; the content size follows at once.
    void setString(const std::string& text);
    /// The text.
    const std::string& getString() const { return m_text; }
    /// Lines wider than width are drawn narrowed to it, their height and the other lines kept as they are; 0 (the
    /// default) leaves every line its own width. For text that must stay inside a frame whatever the font.
    void setFitWidth(float width);
    /// The width lines are narrowed to, or 0.
    float getFitWidth() const { return m_fitWidth; }
    /// Sets the text colour (multiplied by the node's tint).
    void setTextColor(const Color4B& color);
    /// The text colour.
    const Color4B& getTextColor() const { return m_textColor; }
    /// Sets the text box (see the class comment).
    void setDimensions(float width, float height);
    /// The text box.
    Size getDimensions() const { return m_dimensions; }
    /// Sets the horizontal alignment.
    void setHorizontalAlignment(TextHAlignment alignment);
    /// The horizontal alignment.
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    /// Sets the vertical alignment.
    void setVerticalAlignment(TextVAlignment alignment);
    /// The vertical alignment.
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    /// Draws an outline of width pixels in color around the glyphs.
    void enableOutline(const Color4B& color, int width = 1);
    /// The font size in points.
    float getFontSize() const { return m_fontSize; }
    /// The full path of the font file used.
    const std::string& getFontPath() const { return m_fontPath; }
    /// The lines after wrapping.
    const std::vector<std::string>& getLines() const { return m_lines; }

    /// Draws the rendered text over the content box.
    void draw(Renderer& renderer, const AffineTransform& toDesign) override;

protected:
    Label() = default;

private:
    /// Where the last word went: on the line before it, on a line of its own, or broken between characters.
    enum class WordPlacement { Joined, OwnLine, Broken };
    /// Where wrapping stands at the end of the text, so that typing one more character redoes only the last word.
    struct WrapEnd {
        bool valid = false;
        size_t linesBeforeWord = 0; // lines of m_lines finished before the last word
        std::string lineBeforeWord; // the open line the last word was added to
        int lineBeforeWordWidth = 0;
        std::string word; // the last word as typed so far
        WordPlacement placement = WordPlacement::Joined;
        bool lastCharacterWhole = true; // the text does not end inside a UTF-8 sequence
    };

    void layout();
    void render();
    void wrapParagraph(const std::string& paragraph, float width, std::vector<std::string>& out) const;
    int measure(const std::string& line) const;
    void appendText(const std::string& tail);
    void appendCharacter(const std::string& ch, int limit);
    void placeLastWord(const std::string& added, int limit);
    void breakIntoOpenLine(const std::string& ch, int limit);
    void pushLine(const std::string& line, int width);
    void updateContentSize();

    std::string m_text;
    std::string m_fontPath;
    float m_fontSize = 12.f;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    Color4B m_textColor;
    Color4B m_outlineColor;
    int m_outlineWidth = 0;
    float m_fitWidth = 0.f;

    std::vector<std::string> m_lines;
    std::vector<int> m_lineWidths;
    int m_lineHeight = 0;
    Texture* m_texture = nullptr;
    bool m_dirty = true;
    WrapEnd m_wrapEnd;
};

} // namespace engine
