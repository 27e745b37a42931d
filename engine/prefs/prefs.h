#pragma once
// The player's key-value preferences (progress, coins, settings), kept in an SQLite file in the data
// directory. Every write is committed at once, so a killed game keeps everything it wrote. Keys are exact
// byte strings.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    // Opens (creating the directory and file if needed) `<dataDir>/prefs.sqlite`. A damaged file is moved
    // aside and a fresh store started with every row that could still be read; a file that cannot be
    // written is read into memory and left alone. False when no writable file store could be had; the game
    // then keeps its preferences in memory for this run.
    static bool Open(const std::filesystem::path& dataDir);
    // Replaces the current store with a fresh, empty one in memory (tests, tools).
    static bool OpenInMemory();
    // Commits any open batch and closes the store; later reads return defaults until the next Open.
    static void Close();
    // True between Open/OpenInMemory and Close, also when Open had to fall back to memory.
    static bool IsOpen();

    // Reads return `defaultValue` when the key is absent or holds another kind; nothing is converted.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // Writes replace any value under `key`, whatever kind it had.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    enum class Kind { None, Int, Float, String };
    // The kind of value stored under `key` (None when absent).
    static Kind KindOf(std::string_view key);
    // The value stored under `key` for a log line, e.g. `the string "12"` or `the int -5`.
    static std::string Describe(std::string_view key);

    // True when any value is stored under `key`.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Kept for callers that flush explicitly; writes are already on disk when the setter returns.
    static void Save();

    // `$XDG_DATA_HOME/robot-arena`, else `$HOME/.local/share/robot-arena`, else `./robot-arena-data`.
    static std::filesystem::path DefaultDataDir();

    // Groups every write made while it lives into one transaction, committed when the outermost batch ends.
    // Nested batches join the outer one.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace engine
