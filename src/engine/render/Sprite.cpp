/*
 * Builds a Sprite from the text of an SVG file by reading only the opening tag of its root
 * element; the shapes inside are not looked at. RootSvgAttributes gathers the tag's attributes
 * into a map, and FromSvg takes the size and an optional pivot from it with the number helpers.
 * The helpers share one habit: TakeNumber consumes the front of a string_view, so repeated calls
 * read a list and whatever is left can be checked afterwards. Failures travel back as a Result
 * whose message starts with the file's name.
 */
#include "engine/render/Sprite.h"

#include <map>
#include <optional>

namespace engine {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The colon lets namespaced names such as xmlns:xlink through; without it they would count as
// malformed.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

// Reads one number ("12", "-0.5", ".75") from the front of `text`, after any spaces or
// commas, and removes it from `text`. SVG sizes need no exponents.
std::optional<float> TakeNumber(std::string_view& text) {
    size_t i = 0;
    while (i < text.size() && (IsSpace(text[i]) || text[i] == ',')) {
        ++i;
    }
    float sign = 1.0f;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        sign = text[i] == '-' ? -1.0f : 1.0f;
        ++i;
    }
    double number = 0.0;
    // Tells a real 0 from no number at all, so a lone "-" or "." is refused.
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10.0 + (text[i] - '0');
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // Each digit weighs a tenth of the one before: ".75" adds 7 * 0.1 and then 5 * 0.01.
            number += (text[i] - '0') * scale;
            scale *= 0.1;
            digits = true;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    // Reached only on success, so a failed call leaves the caller's text as it was, leading spaces
    // included.
    text.remove_prefix(i);
    return sign * static_cast<float>(number);
}

bool OnlySpaces(std::string_view text) {
    for (char c : text) {
        if (!IsSpace(c)) {
            return false;
        }
    }
    return true;
}

// A length attribute in user units: "76" or "76px". Other units (%, mm...) give none.
std::optional<float> ParseLength(std::string_view text) {
    std::optional<float> number = TakeNumber(text);
    if (text.size() >= 2 && text.substr(0, 2) == "px") {
        text.remove_prefix(2);
    }
    // Anything left after the number and an optional "px" makes the length unusable: "50%" leaves
    // "%", and "76 px" fails because the unit must follow the number directly. Zero and negative
    // lengths are refused as well.
    if (!number || *number <= 0.0f || !OnlySpaces(text)) {
        return std::nullopt;
    }
    return number;
}

// The attributes of the document's root element, or why there are none.
Result<std::map<std::string, std::string>> RootSvgAttributes(std::string_view svg) {
    size_t pos = 0;
    while (true) {
        pos = svg.find('<', pos);
        if (pos == std::string_view::npos) {
            return Result<std::map<std::string, std::string>>::Failure("no <svg> element");
        }
        std::string_view rest = svg.substr(pos);
        size_t skipTo = std::string_view::npos;
        // Comments are tested before the general "<!" case, which they would also match, because a
        // comment may contain '>' before its closing "-->".
        if (rest.substr(0, 4) == "<!--") {
            skipTo = svg.find("-->", pos);
        } else if (rest.substr(0, 2) == "<?" || rest.substr(0, 2) == "<!") {
            skipTo = svg.find('>', pos);
        } else {
            break;
        }
        if (skipTo == std::string_view::npos) {
            return Result<std::map<std::string, std::string>>::Failure("unterminated prologue");
        }
        // After a comment this lands inside its "-->", which does no harm since the next search
        // looks for '<'.
        pos = skipTo + 1;
    }
    std::string_view element = svg.substr(pos + 1);
    // The character after "svg" must end the name, so "svgx" and "svg:svg" are refused. The length
    // test comes first because element[3] is read next.
    if (element.substr(0, 3) != "svg" || element.size() < 4 ||
        !(IsSpace(element[3]) || element[3] == '>' || element[3] == '/')) {
        return Result<std::map<std::string, std::string>>::Failure("the root element is not <svg>");
    }
    std::map<std::string, std::string> attributes;
    size_t i = 3;
    while (true) {
        while (i < element.size() && IsSpace(element[i])) {
            ++i;
        }
        if (i >= element.size()) {
            return Result<std::map<std::string, std::string>>::Failure("unterminated <svg> tag");
        }
        // Quoted values are skipped whole below, so a '>' or '/' seen here belongs to the tag
        // itself, and "<svg/>" ends here too.
        if (element[i] == '>' || element[i] == '/') {
            return attributes;
        }
        size_t nameStart = i;
        while (i < element.size() && IsNameChar(element[i])) {
            ++i;
        }
        std::string name(element.substr(nameStart, i - nameStart));
        while (i < element.size() && IsSpace(element[i])) {
            ++i;
        }
        // An empty name means a character that cannot start an attribute. Failing on it also keeps
        // the loop moving, since each pass either returns or gets past a whole attribute.
        if (name.empty() || i >= element.size() || element[i] != '=') {
            return Result<std::map<std::string, std::string>>::Failure(
                "malformed attribute in the <svg> tag");
        }
        ++i;
        while (i < element.size() && IsSpace(element[i])) {
            ++i;
        }
        if (i >= element.size() || (element[i] != '"' && element[i] != '\'')) {
            return Result<std::map<std::string, std::string>>::Failure("unquoted attribute '" +
                                                                       name + "' in the <svg> tag");
        }
        char quote = element[i];
        // Only the same kind of quote closes the value, so it may contain the other kind, or a
        // '>'.
        size_t valueEnd = element.find(quote, i + 1);
        if (valueEnd == std::string_view::npos) {
            return Result<std::map<std::string, std::string>>::Failure("unterminated attribute '" +
                                                                       name + "' in the <svg> tag");
        }
        // When a name is repeated, the last value wins.
        attributes[name] = std::string(element.substr(i + 1, valueEnd - i - 1));
        i = valueEnd + 1;
    }
}

}  // namespace

Result<Sprite> Sprite::FromSvg(std::string path, std::string file, std::string_view svgText) {
    auto fail = [&file](const std::string& why) {
        return Result<Sprite>::Failure(file + ": unreadable SVG: " + why);
    };
    auto attributes = RootSvgAttributes(svgText);
    if (!attributes) {
        return fail(attributes.Error());
    }
    const auto& root = attributes.Value();
    std::optional<float> width;
    std::optional<float> height;
    // Width and height count only as a pair; if either is absent or not a plain length, such as
    // "100%", the viewBox is tried instead.
    if (root.count("width") && root.count("height")) {
        width = ParseLength(root.at("width"));
        height = ParseLength(root.at("height"));
    }
    if ((!width || !height) && root.count("viewBox")) {
        std::string_view box = root.at("viewBox");
        // A viewBox lists min x, min y, width and height. The first two are not used for the size
        // but must be read to reach the others: "0 0 76 40" gives 76 by 40.
        std::optional<float> minX = TakeNumber(box);
        std::optional<float> minY = TakeNumber(box);
        width = TakeNumber(box);
        height = TakeNumber(box);
        if (!minX || !minY || !width || !height || *width <= 0.0f || *height <= 0.0f) {
            // Clearing one of the two is enough for the check below to fail. Both were overwritten
            // from the viewBox, so a size never mixes the two sources.
            width.reset();
        }
    }
    if (!width || !height) {
        return fail("no width and height (or viewBox) on the <svg> root");
    }
    Sprite sprite;
    sprite.path_ = std::move(path);
    sprite.file_ = std::move(file);
    sprite.pixelSize_ = {*width, *height};
    if (root.count("data-pivot")) {
        std::string_view pivot = root.at("data-pivot");
        std::optional<float> x = TakeNumber(pivot);
        std::optional<float> y = TakeNumber(pivot);
        // The numbers may be parted by spaces or a comma, as in "0.5, 0". A third number is left
        // over in the text and fails the last test.
        if (!x || !y || *x < 0.0f || *x > 1.0f || *y < 0.0f || *y > 1.0f || !OnlySpaces(pivot)) {
            // `file` has been moved into the sprite by now, so the message is built from
            // sprite.file_ and not through `fail`, which reads `file`.
            return Result<Sprite>::Failure(sprite.file_ +
                                           ": data-pivot must be two numbers from 0 to 1");
        }
        sprite.pivot_ = {*x, *y};
    }
    return sprite;
}

}  // namespace engine
