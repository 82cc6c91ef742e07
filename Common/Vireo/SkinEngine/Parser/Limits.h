#pragma once

#include <cstddef>

// Skins are downloads, and a few lines can ask for endless work or memory. No real skin comes near these limits.
namespace Vireo::SkinEngine {

/// The most that a REPEAT repeats and that a collection holds.
constexpr int kMaxItemCount = 10000;
/// How often a template may run inside itself.
constexpr int kMaxTemplateRecursion = 256;
/// Templates, repeats and replayed contents of any kind inside each other; each takes some of the thread's stack.
constexpr int kMaxReplayDepth = 600;
constexpr std::size_t kMaxIncludeDepth = 64;
constexpr std::size_t kMaxElementDepth = 1024;
/// The bytes of one element's attributes, after substitution.
constexpr std::size_t kMaxElementSize = 1 << 20;
/// The bytes of a whole document with everything included and expanded, and the work of making them: about a hundred
/// thousand elements. A skin holds at most 4 MB of attribute text once built, so a larger document could never load,
/// and reading one would take seconds.
constexpr std::size_t kMaxDocumentSize = 16 << 20;
/// What looking up one $name$ costs, in bytes of the document: about the time of reading that many.
constexpr std::size_t kVariableLookupCost = 16;
/// The work of the formulas that VARIABLE and REPEAT evaluate in one document, each new text once, counted in what one
/// character of an operator or an operand costs to read: about a microsecond here, some hundred times what a character
/// of the document costs. A formula costs kFormulaCost besides its characters, and kFailedFormulaCost more when it does
/// not evaluate, since the reader is made anew after it: a tenth of a millisecond here, a millisecond under Wine. In
/// all, a few tenths of a second.
constexpr std::size_t kMaxFormulaWork = 256 << 10;
constexpr std::size_t kFormulaCost = 4;
constexpr std::size_t kFailedFormulaCost = 512;
/// The characters that entities expand to between elements, in all the files of a document together.
constexpr std::size_t kMaxEntityText = 16 << 20;

}  // namespace Vireo::SkinEngine
