// The entry of tamsoril-cli: the arguments as UTF-8 text, then the commands
// (cli/); what they print goes to the standard output and error output.
#include "cli/Cli.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

int run(std::vector<std::string> arguments)
{
#ifdef SIGXFSZ
    // A write beyond the file-size limit then fails as a write error instead
    // of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    try {
        const int status = cli::Run(arguments, std::cout, std::cerr);
        std::cout.flush();
        return status;
    } catch (const std::exception& error) {
        std::cerr << "tamsoril-cli: " << error.what() << '\n';
        return cli::CannotWrite;
    }
}

} // namespace

#ifdef _WIN32
// The arguments in UTF-16, so that no name goes through a narrow code page;
// the console shows the UTF-8 that the program prints.
int wmain(int argc, wchar_t* argv[])
{
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, argument.data(), size, nullptr, nullptr);
        argument.resize(argument.size() - 1);
        arguments.push_back(std::move(argument));
    }
    return run(std::move(arguments));
}
#else
int main(int argc, char* argv[])
{
    return run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
