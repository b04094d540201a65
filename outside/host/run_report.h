// The host's view of a run from outside: it copies the command window to standard output as it is
// written (errors and warnings to standard error as well, where that is not standard output's own
// terminal or file; a warning repeated more than ten times in one command folded into one line
// with the count), counts the errors, the failed steps and the warnings for the exit code and the
// closing line, and feeds the command window from standard input.
#pragma once

#include <string>
#include <vector>

namespace vuz_host {

// Installs the command window's observer; with echo the lines are copied as they come. The
// counts are kept either way.
void StartRunReport(bool echo);
int ReportedErrors();
int ReportedWarnings();
// "Errors: N, warnings: M" as the last line of a batch run.
std::string RunSummary();

// The words of one line of standard input, as a script line splits them: blanks and tabs
// between words, a word in double quotes keeps its blanks.
std::vector<std::string> SplitWords(const std::string& line);

// Reads standard input a line at a time on a thread of its own: a line while a prompt or a file
// dialog waits answers it (an empty line cancels a dialog); any other line is a command name,
// whose further words answer its prompts and dialogs in order, and then the lines that follow.
// Sets the flag returned by InputEnded once the input has ended and its last command is
// done.
void StartInputReader();
bool InputEnded();

} // namespace vuz_host
