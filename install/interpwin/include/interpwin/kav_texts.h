// The interpreter window's own texts, by the numbers the window's resources
// give them.
#pragma once

namespace kav_text {

// Fixed wording for the interpreter window's dialogs, output and trace marks, kept as inline
// constants so that every source file including them shares one copy.
inline constexpr const char* BadVersion = "Incorrect version of ZELENVW.DLL detected."; // 256
inline constexpr const char* Title = "KAV Interpreter";                              // 258
inline constexpr const char* Version = "0.06";                                       // 259
inline constexpr const char* FilterName = "KAV Programs";                            // 260
inline constexpr const char* ExitQuestion = "Are you sure you want to exit the KAV interpreter?"; // 261
// Ends in a blank with no line end, so more text can follow on the same line.
inline constexpr const char* Loading = "Loading KVS program ";                       // 262
// Carries its own CR LF because the pane's AppendOutput expects line ends already in that form.
inline constexpr const char* Loaded = "Program loaded.\r\n";                          // 263
inline constexpr const char* NoExecutableLines = "Program contains no executable lines.\r\n"; // 264
inline constexpr const char* EndedAbnormally = "The KVS program ended abnormally.\r\n";     // 265
inline constexpr const char* TraceStarted = "Trace started - ";                      // 266
inline constexpr const char* TraceRestarted = "Trace restarted - ";                  // 267
inline constexpr const char* FailureTitle = "KAV Interpreter Failure\r\n";            // 268

} // namespace kav_text
