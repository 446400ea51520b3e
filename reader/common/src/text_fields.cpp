// Field splitting for the date and time formatters.
#include "text_fields.h"

#include <cctype>
#include <cstdlib>

// Cuts a text at a separator and reads the pieces as numbers. Empty pieces are kept, so "1//2"
// gives three fields and an empty text gives one.
std::vector<std::string> split_fields(std::string_view text, char separator)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        fields.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return fields;
}

int decimal_field(std::string_view field)
{
    // atoi needs a NUL, which a view may lack, hence the copy.
    return std::atoi(std::string(field).c_str());
}

std::size_t digit_count(std::string_view field)
{
    std::size_t count = 0;
    for (char c : field) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            ++count;
    }
    return count;
}
