"""What a maker wants to know, from SQL that SQLite and PostgreSQL both speak.

Players are counted without any device identifier: the client numbers its
sessions per server day, so each device's first session of a day carries
session_number_today = 1, and its first session ever session_number = 1.
"""

PER_DAY = """
SELECT s.day,
       SUM(CASE WHEN s.session_number_today = 1 THEN 1 ELSE 0 END),
       SUM(CASE WHEN s.session_number = 1 THEN 1 ELSE 0 END),
       COUNT(*)
FROM sessions s
WHERE s.started_utc IS NOT NULL AND s.day >= ? AND s.day <= ?
GROUP BY s.day ORDER BY s.day
"""

EVENTS_PER_DAY = """
SELECT s.day,
       SUM(CASE WHEN e.name = 'help_show' THEN 1 ELSE 0 END),
       SUM(CASE WHEN e.name = 'share' THEN 1 ELSE 0 END)
FROM events e JOIN sessions s ON s.key = e.key
WHERE e.name IN ('help_show', 'share') AND s.day >= ? AND s.day <= ?
GROUP BY s.day ORDER BY s.day
"""

PER_PACK = """
SELECT e.pack,
       SUM(CASE WHEN e.name = 'started' THEN 1 ELSE 0 END),
       SUM(CASE WHEN e.name = 'finished' THEN 1 ELSE 0 END),
       SUM(CASE WHEN e.name = 'lost' THEN 1 ELSE 0 END)
FROM events e JOIN sessions s ON s.key = e.key
WHERE e.name IN ('started', 'finished', 'lost') AND e.pack IS NOT NULL AND s.day >= ? AND s.day <= ?
GROUP BY e.pack ORDER BY e.pack
"""


def gather(store, first="00000000", last="99999999"):
    """The report's figures as plain data: days and packs."""
    days = {}
    for day, players, new, sessions in store.query(PER_DAY, (first, last)):
        days[day] = {"players": int(players), "new players": int(new), "sessions": int(sessions), "help": 0, "share": 0}
    for day, help_shown, shared in store.query(EVENTS_PER_DAY, (first, last)):
        row = days.setdefault(day, {"players": 0, "new players": 0, "sessions": 0})
        row["help"] = int(help_shown)
        row["share"] = int(shared)
    packs = {
        pack: {"started": int(started), "finished": int(finished), "lost": int(lost)}
        for pack, started, finished, lost in store.query(PER_PACK, (first, last))
    }
    return {"days": dict(sorted(days.items())), "packs": packs}


def _table(headers, rows):
    widths = [max(len(str(cell)) for cell in column) for column in zip(headers, *rows)]
    lines = ["  ".join(str(cell).rjust(width) for cell, width in zip(row, widths)) for row in [headers] + rows]
    return "\n".join(lines)


def render(figures):
    days = figures["days"]
    packs = figures["packs"]
    day_columns = ["players", "new players", "sessions", "help", "share"]
    out = []
    if days:
        rows = [[day] + [values.get(c, 0) for c in day_columns] for day, values in days.items()]
        rows.append(["total"] + [sum(values.get(c, 0) for values in days.values()) for c in day_columns])
        out.append(_table(["day"] + day_columns, rows))
    else:
        out.append("no sessions")
    out.append("")
    if packs:
        rows = []
        for pack, values in packs.items():
            ended = values["finished"] + values["lost"]
            share = f"{100 * values['finished'] / ended:.0f}%" if ended else "-"
            rows.append([pack, values["started"], values["finished"], values["lost"], share])
        out.append(_table(["pack", "started", "finished", "lost", "finished of ended"], rows))
    else:
        out.append("no levels played")
    return "\n".join(out)
