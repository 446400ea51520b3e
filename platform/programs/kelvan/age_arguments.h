// The command line of kelvan: nothing (the dialog), or /AGE with the
// maximum age and the alert days of the password-age question.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

struct AgeQuestion {
    std::uint16_t max_age;
    std::uint16_t alert_days;
};

// What the words after the program's name ask: none for the dialog, else
// the question; false in `valid` when they are neither.
struct KelvanCommand {
    bool valid { true };
    std::optional<AgeQuestion> age;
};

KelvanCommand parse_kelvan_command(std::span<const std::string_view> words);
