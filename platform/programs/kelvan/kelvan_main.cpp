// kelvan: a StarView application of its own that runs the change-password
// dialog, or with /AGE MAXAGE ALERTDAYS prints the password-age answer.
#include "age_arguments.h"

#include "kelvanw.h"
#include "starview/application.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// The exit status of a command line that is neither form.
constexpr int USAGE_STATUS = 1;

class KelvanApp : public Application {
public:
    void Main(int argc, char* argv[]) override {
        const std::vector<std::string_view> words(argv + 1, argv + argc);
        const KelvanCommand command = parse_kelvan_command(words);
        if (!command.valid) {
            std::fputs("usage: kelvan [/AGE MAXAGE ALERTDAYS]\n", stderr);
            std::exit(USAGE_STATUS);
        }
        if (command.age) {
            std::printf("%u\n", static_cast<unsigned>(NP_QUERYPASSWORDAGE(command.age->max_age, command.age->alert_days)));
            return;
        }
        NP_KELVANAPPDLG();
    }
};

KelvanApp application;

} // namespace
