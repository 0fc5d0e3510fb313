"""The one kind of error a mistake in the project's data raises: the build
stops with its message alone, while any other error keeps its traceback."""


class DataError(ValueError):
    pass
