// The program's string table: the texts shown to the user, by their resource ids.
#pragma once
#include <string>

// The text of the id; empty for an id the table does not hold.
const std::string& LoadDiagString(int id);
