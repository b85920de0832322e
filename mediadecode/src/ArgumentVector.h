// A command-line style argument vector for the converter libraries.
#pragma once

#include <string>
#include <vector>

class ArgumentVector {
public:
    ArgumentVector() = default;
    ArgumentVector(std::initializer_list<std::string> items) : items_(items) {}
    void add(std::string item) { items_.push_back(std::move(item)); }
    void add(int number) { items_.push_back(std::to_string(number)); }
    int count() const { return static_cast<int>(items_.size()); }
    const std::vector<std::string>& items() const { return items_; }
    // argv form, valid while this object lives and is not changed.
    char** argv();

private:
    std::vector<std::string> items_;
    std::vector<char*> pointers_;
};
