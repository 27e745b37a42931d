#pragma once
// Starting the built robot-arena in the background (several at once, or to kill it), and reading the store
// it leaves behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace apptest {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh, empty directory under the test temp directory.
inline fs::path CleanDirectory(const std::string& name) {
    // Per process, so test runs of several checkouts at once never share a directory.
    const auto dir =
        fs::path(testing::TempDir()) / ("robot_arena_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Starts `command` (run through PATH, so "env ... robot-arena" works) with stdout and stderr in `output`.
// With a `gate` (a pipe) it waits to start until every copy of the pipe's write end is closed, so that
// several programs can be let go at one moment.
inline pid_t Spawn(const std::vector<std::string>& command, const fs::path& output,
                   const int* gate = nullptr) {
    std::vector<char*> argv;
    for (const auto& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        char go;
        if (gate) {
            close(gate[1]);
            if (read(gate[0], &go, 1) < 0) _exit(126);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// The program's arguments after the binary, as a command for Spawn.
inline std::vector<std::string> Arena(std::vector<std::string> args, std::vector<std::string> prefix = {}) {
    prefix.push_back(ARENA_BINARY);
    prefix.insert(prefix.end(), args.begin(), args.end());
    return prefix;
}

// The exit code, or minus the signal that ended it.
inline int WaitFor(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Every row of a store as "kind value" by key; `problem` says why it could not be read.
struct StoreContents {
    std::string integrity;
    bool hasTable = false;  // false: a new file the program was killed in before it made its table
    std::map<std::string, std::string> rows;
    std::string problem;
};

inline StoreContents ReadStore(const fs::path& file) {
    StoreContents out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out.problem = sqlite3_errmsg(db);
        sqlite3_close(db);
        return out;
    }
    sqlite3_busy_timeout(db, 2000);
    auto each = [&](const char* sql, auto&& row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            out.problem = sqlite3_errmsg(db);
            return;
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
        if (rc != SQLITE_DONE) out.problem = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    };
    auto text = [](sqlite3_stmt* statement, int column) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(value ? value : "NULL");
    };
    each("PRAGMA integrity_check", [&](sqlite3_stmt* s) { out.integrity += text(s, 0); });
    each("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'",
         [&](sqlite3_stmt* s) { out.hasTable = sqlite3_column_int(s, 0) == 1; });
    if (!out.hasTable) {
        sqlite3_close(db);
        return out;
    }
    each("SELECT key, kind || ' ' || value FROM prefs",
         [&](sqlite3_stmt* s) { out.rows[text(s, 0)] = text(s, 1); });
    sqlite3_close(db);
    return out;
}

// Files the store moved aside as damaged.
inline std::vector<std::string> AsideStores(const fs::path& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            found.push_back(entry.path().filename().string());
    return found;
}

// What the first launch writes, in the order it writes it.
inline const std::vector<std::pair<std::string, std::string>>& FirstLaunchRows() {
    static const std::vector<std::pair<std::string, std::string>> rows = {
        {"GENERATION_KEY", "int 0"}, {"LEVELS_KEY", "int 0"}, {"LEVEL_NO_KEY", "int 1"}, {"torso1", "int 1"},
        {"hand1", "int 1"},          {"leg1", "int 1"},       {"helmet1", "int 1"},      {"gun1", "int 1"},
    };
    return rows;
}

}  // namespace apptest
