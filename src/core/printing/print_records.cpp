// Placeholder: printing is being written.
namespace orv {}
