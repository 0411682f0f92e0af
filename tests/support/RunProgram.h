#pragma once
#include <string>
#include <vector>

// Runs a program with arguments (no shell), feeding `input` on standard input,
// in `workingFolder` (this process's when empty).
struct ProgramResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "", const std::string& workingFolder = "");
