/*
 * Program entry: hands the arguments to brawl::app::Main and returns its result.
 */
#include "app/command_line.hpp"

int main(int argc, char** argv) { return brawl::app::Main(argc, argv); }
