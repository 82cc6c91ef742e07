// Stands in for libFuzzer's main(): gives a fuzz target each file of a folder, once.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize);
extern "C" [[gnu::weak]] int LLVMFuzzerInitialize(int* ioCount, char*** ioArguments);

int main(int iCount, char** iArguments)
{
    if (iCount != 2 || !std::filesystem::is_directory(iArguments[1]) || std::filesystem::is_empty(iArguments[1])) {
        std::cerr << "Give a folder with at least one saved input.\n";
        return 2;
    }
    const std::filesystem::path folder = iArguments[1];
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&iCount, &iArguments);

    std::size_t replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::cerr << entry.path().filename().string() << '\n';
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> input(std::istreambuf_iterator<char>(file), {});
        // Without spare capacity, the address sanitizer sees a read past the end.
        input.shrink_to_fit();
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++replayed;
    }
    // ctest passes the replay only after this line, so one that stops early fails whatever its exit status.
    std::cout << "Replayed " << replayed << (replayed == 1 ? " input.\n" : " inputs.\n");
    return 0;
}
