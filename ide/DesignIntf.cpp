// The host IDE design-time interface.
