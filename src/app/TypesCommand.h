#pragma once
// `brave-bear types`: every record and component a content pack can use, with its
// fields and bindable operations, as Markdown (docs/types.md is its output).

#include <iosfwd>

namespace App {

void PrintTypes(std::ostream& out);

}  // namespace App
