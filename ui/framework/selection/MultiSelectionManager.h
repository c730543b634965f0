#pragma once
// Declared for lists that will pick several choices; it holds nothing yet.
class MultiSelectionManager {};
