// dosboot: the start of a machine as far as the updater is concerned. Reads
// C:\AUTOEXEC.BAT of the machine root (W16_MACHINE) and runs each line that
// starts the updater ZELUPDTF.EXE, which must exist in the machine, as the
// host program "zelupdtf" beside this one, started under its DOS name with
// the line's arguments. Every other line is left to DOS.
#include "paths.h"
#include "stage.h"

#include "win/dos.h"

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Goes through C:\AUTOEXEC.BAT line by line and, where the first word names the updater, starts
// the host program and waits for it before going on. main cuts out a line, words_of splits it, and
// run makes the words the child's argument list. The space added in words_of lets the last word
// end like the others, and counting "\r" as a separator keeps a CRLF ending off it.
std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line + " ") {
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// readlink adds no terminator, so the length comes from n. "/opt/bin/dosboot" gives "/opt/bin/".
// On failure the path is empty, rfind gives npos, npos + 1 wraps to 0, and the result is empty.
std::string own_directory() {
    char self[PATH_MAX] = {};
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? static_cast<std::size_t>(n) : 0);
    return path.substr(0, path.rfind('/') + 1);
}

int run(const std::string& host_program, std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    // execv needs a null pointer after the last argument.
    argv.push_back(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        ::execv(host_program.c_str(), argv.data());
        // Reached only when execv fails; a successful one does not return.
        std::perror(host_program.c_str());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return 127;
    // A child ended by a signal has no exit status and counts as 128.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string_view arg = argv[1];
        std::fputs("usage: dosboot\n"
                   "Starts the machine named by W16_MACHINE as far as the updater is concerned:\n"
                   "runs each line of C:\\AUTOEXEC.BAT that starts ZELUPDTF.EXE. The exit status\n"
                   "is the worst of the updater's.\n",
                   arg == "--help" || arg == "-h" ? stdout : stderr);
        return arg == "--help" || arg == "-h" ? 0 : 2;
    }
    if (const std::string problem = dos::machine_problem(); !problem.empty()) {
        std::fprintf(stderr, "dosboot: the machine root %s cannot be used: %s.\n", dos::machine_root().c_str(),
                     problem.c_str());
        return 1;
    }
    std::string text;
    // The whole text is read before an updater starts, so one that takes its own line out of the
    // file does not disturb this loop.
    if (dos::read_text_file("C:\\AUTOEXEC.BAT", text) != dos::ERR_OK) {
        std::fprintf(stderr, "dosboot: no C:\\AUTOEXEC.BAT in %s\n", dos::machine_root().c_str());
        return 1;
    }
    std::string updater = own_directory() + "zelupdtf";
    int worst = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a newline; start then passes the end and the loop stops.
        if (end == std::string::npos)
            end = text.size();
        std::vector<std::string> words = words_of(text.substr(start, end - start));
        start = end + 1;
        if (words.empty() || zelcopy::upper_cased(zelcopy::file_name_part(words[0])) != zelcopy::UPDATER_NAME)
            continue;
        BYTE attr = 0;
        std::optional<std::string> program = dos::full_path(words[0]);
        if (!program || dos::get_attributes(*program, attr) != dos::ERR_OK || (attr & dos::A_SUBDIR)) {
            std::fprintf(stderr, "dosboot: %s: bad command or file name\n", words[0].c_str());
            worst = 1;
            continue;
        }
        // The updater finds its stage directory from this name and refuses one without a drive
        // letter, so it gets the full path.
        words[0] = *program;
        int code = run(updater, words);
        if (code > worst)
            worst = code;
    }
    return worst;
}
